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
    const std::vector<std::pair<char, std::int64_t>> expected = {{'f', 30}, {'e', 40}, {'s', 50},
                                                                 {'f', 60}, {'f', 90}, {'s', 100}};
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

// Busy from 50 to 270, the timer's ticks due meanwhile are dropped, each when the loop next
// runs something: the period goes on from the last of those moments.
TEST(VirtualLoop, ARunningTimerIsNotFiredFromANestedWaitAndItsTicksThereAreDropped) {
    struct Case {
        const char* name;
        int otherEveryMs;  // another timer (0: none)
        int eventAtMs;     // an event (0: none)
        std::vector<std::int64_t> ticks;
    } cases[] = {
        {"the loop runs every 10 ms", 10, 0, {50, 300}},
        {"the loop runs at the deadline only", 0, 0, {50, 320}},
        {"the loop runs at 260", 0, 260, {50, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop l;
        int other = 0;
        std::vector<std::int64_t> ticks;
        auto ticker = l.Every(c.otherEveryMs, [&] { ++other; });
        ticker->SetEnabled(c.otherEveryMs > 0);
        if (c.eventAtMs) l.loop.Post(c.eventAtMs, [] {});
        std::unique_ptr<platform::Timer> t;
        t = l.Every(50, [&] {
            ticks.push_back(l.loop.NowMs());
            if (ticks.size() == 1) l.loop.ProcessEventsUntil([] { return false; }, 270);
        });
        l.loop.Advance(330);
        EXPECT_EQ(ticks, c.ticks);
        if (c.otherEveryMs) {
            EXPECT_GE(other, 20) << "other timers keep running during the wait";
        }
    }
}

// Each start is a new registration, as with a QTimer: one made inside the callback fires from
// that callback's nested wait, one period after the start.
TEST(VirtualLoop, ATimerReArmedInItsOwnCallbackFiresFromItsNestedWait) {
    struct Case {
        const char* name;
        std::function<void(platform::Timer&)> reArm;
        std::vector<std::int64_t> inside;
    } cases[] = {
        {"enabled again", [](platform::Timer& t) { t.SetEnabled(true); }, {60, 90}},
        {"interval set", [](platform::Timer& t) { t.SetInterval(40); }, {70}},
        {"stopped and started",
         [](platform::Timer& t) { t.SetEnabled(false), t.SetEnabled(true); },
         {60, 90}},
        {"stopped", [](platform::Timer& t) { t.SetEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop l;
        std::vector<std::int64_t> inside;
        int depth = 0;
        std::unique_ptr<platform::Timer> t;
        t = l.Every(30, [&] {
            if (depth > 0) return inside.push_back(l.loop.NowMs());
            ++depth;
            c.reArm(*t);
            l.loop.ProcessEventsUntil([] { return false; }, 100);
            t->SetEnabled(false);
            --depth;
        });
        l.loop.Advance(50);
        EXPECT_EQ(inside, c.inside);
    }
}

TEST(VirtualLoop, RestoreBringsBackTimersAndTheirRegistrations) {
    Loop l;
    int fires = 0;
    auto t = l.Every(50, [&] { ++fires; });
    l.loop.Advance(70);
    const VirtualLoop::Saved saved = l.loop.Save();
    t->SetInterval(10);
    auto later = l.Every(5, [&] { fires += 100; });
    l.loop.Restore(saved);
    l.loop.Advance(40);  // due at 100 as saved; the timer made after the save stays off
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(t->Interval(), 50);
    EXPECT_FALSE(later->Enabled());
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
    // A deadline that has come lets nothing run, not even what is due now.
    bool ran = false;
    l.loop.Post(0, [&] { ran = true; });
    EXPECT_FALSE(l.loop.ProcessEventsUntil([] { return false; }, 500));
    EXPECT_FALSE(ran);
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
