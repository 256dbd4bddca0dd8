// What the client may rely on from timers and waits, checked on the fake and on Qt alike.
#include <gtest/gtest.h>

#include "Rig.h"

namespace kestra::test {
namespace {

using platform::Timer;

template <typename B>
class EventLoopContract : public ::testing::Test {};
TYPED_TEST_SUITE(EventLoopContract, Backends, BackendName);

TYPED_TEST(EventLoopContract, ARepeatingTimerFiresUntilItDisablesItself) {
    Rig<TypeParam> r;
    int fires = 0;
    std::unique_ptr<Timer> t;
    t = r.Every(kTick, [&] {
        if (++fires == 3) t->SetEnabled(false);
    });
    ASSERT_TRUE(r.WaitFor([&] { return fires == 3; }));
    r.Pass(5 * kTick);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(t->Enabled());
}

TYPED_TEST(EventLoopContract, ASingleShotFiresOnceAndCanBeStartedAgain) {
    Rig<TypeParam> r;
    int fires = 0;
    std::unique_ptr<Timer> t;
    t = r.Every(kTick, [&] {
        ++fires;
        t->SetEnabled(false);
    });
    ASSERT_TRUE(r.WaitFor([&] { return fires == 1; }));
    r.Pass(5 * kTick);
    EXPECT_EQ(fires, 1);
    t->SetEnabled(true);
    ASSERT_TRUE(r.WaitFor([&] { return fires == 2; }));
    r.Pass(5 * kTick);
    EXPECT_EQ(fires, 2);
}

// A timer's first callback does `before`, waits (nested) for a tick of the same timer, then
// does `after`. Each start of a timer is a new registration; the one whose callback runs never
// fires from its nested wait, a new one may.
TYPED_TEST(EventLoopContract, ATimerFiresInsideItsOwnCallbackOnlyWhenReArmedThere) {
    struct Case {
        const char* name;
        std::function<void(Timer&)> before, after;
        bool firesInside, firesAgain;
    };
    const auto nothing = [](Timer&) {};
    const auto off = [](Timer& t) { t.SetEnabled(false); };
    const auto on = [](Timer& t) { t.SetEnabled(true); };
    const Case cases[] = {
        {"left running", nothing, nothing, false, true},
        {"disabled", off, nothing, false, false},
        {"disabled, enabled after the wait", off, on, false, true},
        {"enabled again", on, nothing, true, true},
        {"given its interval again", [](Timer& t) { t.SetInterval(kTick); }, nothing, true, true},
        {"given another interval", [](Timer& t) { t.SetInterval(2 * kTick); }, nothing, true, true},
        {"disabled and enabled", [](Timer& t) { t.SetEnabled(false), t.SetEnabled(true); }, nothing,
         true, true},
        {"disabled, given another interval",
         [](Timer& t) { t.SetEnabled(false), t.SetInterval(2 * kTick); }, nothing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig<TypeParam> r;
        int outer = 0, inside = 0, depth = 0;
        bool waited = false;
        std::unique_ptr<Timer> t;
        t = r.Every(kTick, [&] {
            if (depth > 0) {
                ++inside;
                return;
            }
            if (++outer > 1) return;
            ++depth;
            c.before(*t);
            // A wait that ends by a nested tick; where none may come, a few periods show it.
            waited = r.WaitFor([&] { return inside > 0; }, c.firesInside ? kPatience : 8 * kTick);
            c.after(*t);
            --depth;
        });
        ASSERT_TRUE(r.WaitFor([&] { return outer >= 1 && depth == 0; }));
        EXPECT_EQ(waited, c.firesInside);
        EXPECT_EQ(inside > 0, c.firesInside);
        if (c.firesAgain) {
            EXPECT_TRUE(r.WaitFor([&] { return outer >= 2; }));
        } else {
            r.Pass(8 * kTick);
        }
        EXPECT_EQ(outer >= 2, c.firesAgain);
        t->SetEnabled(false);
    }
}

TYPED_TEST(EventLoopContract, OtherTimersFireInsideATimersNestedWait) {
    Rig<TypeParam> r;
    int other = 0;
    bool sawOther = false;
    auto ticker = r.Every(kTick, [&] { ++other; });
    std::unique_ptr<Timer> t;
    t = r.Every(kTick, [&] {
        t->SetEnabled(false);
        const int before = other;
        sawOther = r.WaitFor([&] { return other >= before + 2; });
    });
    ASSERT_TRUE(r.WaitFor([&] { return !t->Enabled(); }));
    EXPECT_TRUE(sawOther);
}

// A blocking sleep runs no event; the ticks it made a timer miss come as one, then the period
// goes on from there: a mark set half a period after the sleep comes after one tick, not
// after a burst of them.
TYPED_TEST(EventLoopContract, TicksMissedDuringABlockingSleepMergeIntoOne) {
    for (const bool inOwnCallback : {true, false}) {
        SCOPED_TRACE(inOwnCallback ? "sleep in the timer's callback" : "sleep in another event");
        Rig<TypeParam> r;
        const auto sleep = [&] {
            r.Note("sleep");
            r.b.loop().Sleep(10 * kTick);
            r.b.Later(kTick / 2, [&] { r.Note("mark"); });
        };
        bool slept = false;
        auto t = r.Every(kTick, [&] {
            r.Note("tick");
            if (inOwnCallback && !slept) slept = true, sleep();
        });
        if (!inOwnCallback) r.b.Later(kTick / 2, sleep);
        ASSERT_TRUE(r.WaitFor([&] { return r.log.size() >= 5; }));
        const std::vector<std::string> expected =
            inOwnCallback ? std::vector<std::string>{"tick", "sleep", "tick", "mark", "tick"}
                          : std::vector<std::string>{"sleep", "tick", "mark", "tick", "tick"};
        r.log.resize(5);
        EXPECT_EQ(r.log, expected);
    }
}

TYPED_TEST(EventLoopContract, AWaitEndsWhenItsConditionHolds) {
    Rig<TypeParam> r;
    bool ready = false;
    r.b.Later(2 * kTick, [&] { ready = true, r.Note("ready"); });
    r.b.Later(100 * kTick, [&] { r.Note("late"); });
    EXPECT_TRUE(r.WaitFor([&] { return ready; }));
    EXPECT_EQ(r.log, std::vector<std::string>{"ready"});
}

TYPED_TEST(EventLoopContract, AWaitEndsFalseAtItsDeadline) {
    Rig<TypeParam> r;
    r.b.Later(kTick, [&] { r.Note("early"); });
    r.b.Later(100 * kTick, [&] { r.Note("late"); });
    EXPECT_FALSE(r.b.loop().ProcessEventsUntil([] { return false; }, r.Now() + 5 * kTick));
    EXPECT_EQ(r.log, std::vector<std::string>{"early"});
}

TYPED_TEST(EventLoopContract, NothingRunsWhenTheConditionHoldsOrTheDeadlineHasCome) {
    Rig<TypeParam> r;
    bool ran = false;
    r.b.Later(0, [&] { ran = true; });
    EXPECT_TRUE(r.b.loop().ProcessEventsUntil([] { return true; }, r.Now() + kPatience));
    EXPECT_FALSE(r.b.loop().ProcessEventsUntil([] { return false; }, r.Now()));
    EXPECT_FALSE(r.b.loop().ProcessEventsUntil([] { return false; }, r.Now() - 1));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(r.WaitFor([&] { return ran; }));
}

// An inner wait keeps its own condition and deadline: it does not end when the outer wait's
// condition comes true, and the outer wait sees its condition once the inner one is over.
TYPED_TEST(EventLoopContract, NestedWaitsKeepTheirOwnConditionsAndDeadlines) {
    Rig<TypeParam> r;
    bool outerDone = false, innerDone = false;
    r.b.Later(kTick, [&] {
        const bool inner =
            r.b.loop().ProcessEventsUntil([&] { return innerDone; }, r.Now() + 4 * kTick);
        r.Note(inner ? "inner done" : "inner deadline");
    });
    r.b.Later(2 * kTick, [&] { outerDone = true, r.Note("outer condition"); });
    r.b.Later(100 * kTick, [&] { innerDone = true, r.Note("inner condition"); });
    EXPECT_TRUE(r.WaitFor([&] { return outerDone; }));
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer condition", "inner deadline"}));
}

}  // namespace
}  // namespace kestra::test
