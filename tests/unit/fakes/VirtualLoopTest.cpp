// The virtual clock that every other test waits on must keep the rules of Qt's own loop.
#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakePlatform.h"

namespace kestra::fakes {
namespace {

struct Loop {
    FakeApp app;
    VirtualLoop loop{app};
    std::unique_ptr<platform::Timer> Every(int ms, std::function<void()> f) {
        auto t = loop.CreateTimer();
        t->SetInterval(ms);
        t->SetCallback(std::move(f));
        t->SetEnabled(true);
        return t;
    }
};

TEST(VirtualLoop, FiresTimersAndEventsInTimeOrder) {
    Loop l;
    std::vector<std::pair<char, std::int64_t>> seen;
    auto fast = l.Every(30, [&] { seen.push_back({'f', l.loop.NowMs()}); });
    auto slow = l.Every(50, [&] { seen.push_back({'s', l.loop.NowMs()}); });
    l.loop.Post(40, [&] { seen.push_back({'e', l.loop.NowMs()}); });
    l.loop.Advance(100);
    const std::vector<std::pair<char, std::int64_t>> expected = {
        {'f', 30}, {'e', 40}, {'s', 50}, {'f', 60}, {'f', 90}, {'s', 100}};
    EXPECT_EQ(seen, expected);
}

TEST(VirtualLoop, BlockingSleepFiresNothingAndMissedTicksMergeIntoOne) {
    Loop l;
    std::vector<std::int64_t> ticks;
    bool slept = false;
    auto t = l.Every(50, [&] {
        ticks.push_back(l.loop.NowMs());
        if (!slept) {
            slept = true;
            l.loop.Sleep(170);  // a long job: three periods pass without a tick
        }
    });
    l.loop.Advance(400);
    // 50 (then busy until 220), one merged tick at once, then every 50 from there.
    const std::vector<std::int64_t> expected = {50, 220, 270, 320, 370};
    EXPECT_EQ(ticks, expected);
}

TEST(VirtualLoop, ARunningTimerIsNotFiredFromANestedWait) {
    Loop l;
    int outer = 0, other = 0;
    auto ticker = l.Every(10, [&] { ++other; });
    std::unique_ptr<platform::Timer> t;
    t = l.Every(50, [&] {
        ++outer;
        l.loop.ProcessEventsUntil([] { return false; }, l.loop.NowMs() + 200);
    });
    l.loop.Advance(60);
    EXPECT_EQ(outer, 1);
    EXPECT_GE(other, 20) << "other timers keep running during the wait";
}

TEST(VirtualLoop, EnablingAgainStartsANewPeriod) {
    Loop l;
    std::vector<std::int64_t> ticks;
    auto t = l.Every(50, [&] { ticks.push_back(l.loop.NowMs()); });
    l.loop.Advance(30);
    t->SetEnabled(true);  // restarted at 30: next at 80, not 50
    l.loop.Advance(60);
    EXPECT_EQ(ticks, std::vector<std::int64_t>{80});
}

TEST(VirtualLoop, AWaitReturnsWhenItsConditionHoldsOrItsDeadlinePasses) {
    Loop l;
    bool ready = false;
    l.loop.Post(120, [&] { ready = true; });
    EXPECT_TRUE(l.loop.ProcessEventsUntil([&] { return ready; }, 1000));
    EXPECT_EQ(l.loop.NowMs(), 120);
    EXPECT_FALSE(l.loop.ProcessEventsUntil([] { return false; }, 500));
    EXPECT_EQ(l.loop.NowMs(), 500);
}

TEST(VirtualLoop, EndingTheProgramStopsEverythingAndUnwindsAWait) {
    Loop l;
    int after = 0;
    l.loop.Post(10, [&] { l.app.End(); });
    l.loop.Post(20, [&] { ++after; });
    EXPECT_THROW(l.loop.ProcessEventsUntil([] { return false; }, 100), platform::ProgramEnded);
    l.loop.Advance(100);
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace kestra::fakes
