// The stake keypad and the two stake buttons: typing, limits, confirming, taking the whole bank.
#include <array>
#include <cctype>
#include <string>
#include "chat/ChatWindows.h"
#include "table/PumpJobs.h"

#include "support/ClientFixture.h"
#include "ui/Scene.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

// The local player's seat while staking; the banker is at seat 1, so this player is a staker.
constexpr std::uint8_t kKeypadSeat = 2;
// ImgNum indices 0..9 are the digits, index 10 puts in the limit and index 11 clears.
constexpr int kMaxKey = 10;
constexpr int kResetKey = 11;
const char* const kTypeDigits = "请点击数字键盘按钮加注！";
const char* const kOverLimit = "超过最大金额数,请重新加注！";

// Staking as the server opens it for a staker: confirm shown, keypad enabled, countdown running.
class Keypad : public ClientFixture {
protected:
    // Every Keypad test starts logged in with staking open.
    void SetUp() override {
        LogIn();
        OpenStaking();
    }
    // Sets by hand the state the server's stake command would leave, so tests can call it again
    // after a lobby reset.
    void OpenStaking() {
        table().SetMySeat(kKeypadSeat);
        table().bankerSeat = 1;
        table().maxStake = 100;
        table().stakingOpen = true;
        table().stakeUnsent = true;
        table().chosenStake = 0;
        // turnLength 9 differs from countdown 10, so a test can tell when the countdown is
        // reloaded from the turn length.
        table().turnLength = 9;
        table().countdown = 10;
        for (int j = 1; j <= 2; ++j) {
            Main("Operation", j).SetVisible(true);
            Main("Operation", j).SetEnabled(true);
        }
        // All twelve keys enabled: ten digits, max and reset.
        for (int k = 0; k < 12; ++k) Main("ImgNum", k).SetEnabled(true);
        Main("Number").SetVisible(true);
        Main("Time_Img").SetVisible(true);
        // Starts the turn countdown; tests check later whether a button stopped it.
        transport().jobs.Start(table::kTurnCountdownSlot);
        sound.calls.clear();  // start-up set up the sound; only the keypad's count here
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) client->Click("MainForm", "ImgNum", k);
    }
    void Press(int i) { client->Click("MainForm", "Operation", i); }
    // Two pump ticks: whatever a click queued is on the wire.
    void Flush() { fake.loop.Advance(100); }
    // Label13 holds the typed digits, and lblYZcoin mirrors them; the two differ after a leading
    // zero.
    QString Typed() { return Main("Label13").caption(); }
    QString Mirror() { return Main("lblYZcoin").caption(); }
    ui::Window* ChuPai() { return client->scene().FindWindow("ChuPai"); }
    // True only if the ChuPai window exists, is visible and shows the given text in Label2.
    bool MessageShows(const char* text) {
        ui::Window* w = ChuPai();
        return w && w->visible() && w->At("Label2").caption() == QString::fromUtf8(text);
    }
    // Counts a window that was never created as hidden.
    bool MessageHidden() { return !ChuPai() || !ChuPai()->visible(); }

    QStringList& sounds = sound.calls;
};

TEST_F(Keypad, DigitsAppendToBothLabelsAndSetTheStake) {
    // The limit is raised to 200, so 120 stays within it.
    table().maxStake = 200;
    Keys({1, 2});
    EXPECT_EQ(Typed(), "12");
    EXPECT_EQ(Mirror(), "12");
    EXPECT_EQ(table().chosenStake, 12);
    Keys({0});
    EXPECT_EQ(Typed(), "120");
    EXPECT_EQ(Mirror(), "120");
    EXPECT_EQ(table().chosenStake, 120);
    EXPECT_TRUE(MessageHidden());
}

TEST_F(Keypad, AStakeAboveTheLimitClearsEverythingWithTheOverLimitMessage) {
    Keys({1, 2});
    EXPECT_EQ(table().chosenStake, 12);
    // 120 is above the default limit of 100, so the third digit wipes the stake, both labels and
    // the mirror.
    Keys({0});
    EXPECT_EQ(table().chosenStake, 0);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Mirror(), "");
    EXPECT_TRUE(MessageShows(kOverLimit));
    // The next key hides the message and starts a fresh amount.
    Keys({7});
    EXPECT_TRUE(MessageHidden());
    EXPECT_EQ(Typed(), "7");
    EXPECT_EQ(table().chosenStake, 7);
}

TEST_F(Keypad, ExactlyTheLimitIsAccepted) {
    // 100 equals maxStake and is kept, so only an amount strictly above the limit is refused.
    Keys({1, 0, 0});
    EXPECT_EQ(table().chosenStake, 100);
    EXPECT_EQ(Typed(), "100");
    EXPECT_TRUE(MessageHidden());
}

TEST_F(Keypad, ALeadingZeroClearsTheTypedDigitsButNotTheMirror) {
    // A 0 as the first key clears Typed but leaves "0" in the mirror and asks for digits.
    Keys({0});
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Mirror(), "0");
    EXPECT_EQ(table().chosenStake, 0);
    EXPECT_TRUE(MessageShows(kTypeDigits));
    // After the leading zero, 5 gives stake 5 while the mirror reads "05".
    Keys({5});
    EXPECT_EQ(Typed(), "5");
    EXPECT_EQ(Mirror(), "05");
    EXPECT_EQ(table().chosenStake, 5);
    EXPECT_TRUE(MessageHidden());
}

TEST_F(Keypad, MaxAndResetKeys) {
    table().maxStake = 300;
    // Max replaces the typed 4 with the limit rather than appending to it.
    Keys({4, kMaxKey});
    EXPECT_EQ(table().chosenStake, 300);
    EXPECT_EQ(Typed(), "300");
    EXPECT_EQ(Mirror(), "300");
    Keys({kResetKey});
    EXPECT_EQ(table().chosenStake, 0);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Mirror(), "");
}

TEST_F(Keypad, KeypadDoesNothingWhileConfirmIsHidden) {
    Keys({3});
    // A message is shown so the test can see that even ignored keys close it.
    ui::ShowMessage(client->scene(), "old");
    // Hiding confirm (Operation 1) is enough to make every key, including max and reset, leave the
    // amount alone.
    Main("Operation", 1).SetVisible(false);
    Keys({4, kMaxKey, kResetKey});
    EXPECT_EQ(Typed(), "3");
    EXPECT_EQ(Mirror(), "3");
    EXPECT_EQ(table().chosenStake, 3);
    EXPECT_TRUE(MessageHidden()) << "the message window still closes";
}

// Pressing max and confirming sends exactly the limit, most significant byte first.
struct MaxCase {
    // A double, so the top case can hold 4294967295, the largest value four bytes can carry.
    double maxStake;
    // The four stake bytes expected at indices 12..15.
    std::array<std::uint8_t, 4> bytes;
    // The amount lblTiaoShu should show after confirming.
    const char* label;
};

class ConfirmMax : public Keypad, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(ConfirmMax, SendsTheLimitBigEndian) {
    const MaxCase& c = GetParam();
    table().maxStake = c.maxStake;
    Keys({kMaxKey});
    Press(1);
    Flush();
    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(stakes.size(), 1u);
    net::Packet expected = net::Packet::FromSeat(net::cmd::kStake, kKeypadSeat);
    // Byte 8 is 2 for a confirmed amount; the whole-bank button sends 1 instead, with no amount.
    expected[8] = 2;
    for (int i = 0; i < 4; ++i) expected[12 + i] = c.bytes[i];
    EXPECT_EQ(stakes[0], expected);
    // Confirming also writes the staked amount into lblTiaoShu.
    EXPECT_EQ(Main("lblTiaoShu").caption(), c.label);
}

// 300 = 1·256 + 44 gives {0,0,1,44}. 70000 = 1·65536 + 17·256 + 112 gives {0,1,17,112}. 4294967295
// gives all four bytes 255.
INSTANTIATE_TEST_SUITE_P(
    Limits, ConfirmMax,
    ::testing::Values(MaxCase{300, {0, 0, 1, 44}, "300"}, MaxCase{70000, {0, 1, 17, 112}, "70000"},
                      MaxCase{4294967295.0, {255, 255, 255, 255}, "4294967295"}));

// A lobby reset forgets the table: a digit typed before it does not count at the next table,
// and nothing the old table showed (coins, boards, details) is left in the Scene.
TEST_F(Keypad, AResetForgetsTheDigitsAndWhatTheTableShowed) {
    // A digit typed before the reset; had it survived, the later 3 would make 53.
    Keys({5});
    ASSERT_EQ(Typed(), "5");
    // Leftovers of the old table planted by hand: a coin sprite, a score line, a detail caption,
    // the prepared flag, an info count and a chat line.
    client->scene().main().Add("imgCoin", 1, ui::ControlKind::Picture);
    table().coinSprites = 1;
    ui::Window& score = ui::SideWindow(client->scene(), "Score");
    score.At("State", 0).AddLine("old game");
    score.SetVisible(true);
    ui::SideWindow(client->scene(), "frmMingXi").At("labCoin", 0).SetCaption("   30");
    table().tablePrepared = true;
    table().infoArrivals = 3;

    chat::AddToHistory(client->context(), QStringLiteral("一句话"));
    // The test expects all of these to be cleared in the same call as the lobby message, before
    // any loop time passes.
    fake.lobby.Send(1024);  // the lobby takes the player away
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(client->scene().main().Find("imgCoin", 1), nullptr);
    EXPECT_TRUE(score.At("State", 0).lines().isEmpty());
    EXPECT_FALSE(score.visible());
    EXPECT_EQ(client->scene().FindWindow("frmMingXi")->At("labCoin", 0).caption(), "");
    EXPECT_FALSE(table().tablePrepared);
    EXPECT_EQ(table().infoArrivals, 0);
    EXPECT_TRUE(chat::HistoryList(client->context()).lines().isEmpty());

    // Seated again and staking: only the new digit is staked.
    fake.lobby.Send(22);
    fake.loop.Advance(250);
    AnswerLogin();
    OpenStaking();
    Keys({3});
    Press(1);
    Flush();
    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(stakes.size(), 1u);
    // Byte 15 holds the low byte of the amount: 3, not 53.
    EXPECT_EQ(stakes[0][15], 3);
}

TEST_F(Keypad, ConfirmSendsOnceAndClosesStaking) {
    // A non-zero expiry count, so the test can see confirming reset it to 0.
    table().expiryCount = 3;
    Keys({4, 2});
    Press(1);
    // One click sound and one coin sound, in that order.
    EXPECT_EQ(sounds, (QStringList{"click", "coin"}));
    EXPECT_EQ(table().chosenStake, 0);
    EXPECT_FALSE(table().stakingOpen);
    EXPECT_EQ(table().expiryCount, 0);
    EXPECT_FALSE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Mirror(), "");
    // lblTiaoShu keeps the confirmed 42 while the typed labels are cleared.
    EXPECT_EQ(Main("lblTiaoShu").caption(), "42");
    // All three Operation buttons are hidden and disabled, and all twelve keys are disabled,
    // below.
    for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(Main("Operation", j).visible()) << j;
        EXPECT_FALSE(Main("Operation", j).enabled()) << j;
    }
    for (int k = 0; k < 12; ++k) EXPECT_FALSE(Main("ImgNum", k).enabled()) << k;

    // The stake frame is only on the wire after the pump runs.
    Flush();
    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(stakes.size(), 1u);
    EXPECT_EQ(stakes[0][15], 42);

    // The keypad is dead now, and confirming again sends nothing.
    Keys({5});
    EXPECT_EQ(Typed(), "");
    Press(1);
    Flush();
    EXPECT_EQ(Count(net::cmd::kStake), 1);
    // Still two sounds: the second confirm plays nothing either.
    EXPECT_EQ(sounds.size(), 2);
}

TEST_F(Keypad, ConfirmWithNothingTypedSendsNothingAndAsksForDigits) {
    // 6 then reset leaves nothing typed, so the confirm has no amount to send.
    Keys({6, kResetKey});
    Press(1);
    Flush();
    EXPECT_EQ(Count(net::cmd::kStake), 0);
    EXPECT_TRUE(MessageShows(kTypeDigits));
    // No sound for a refused confirm.
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Main("Operation", 1).visible()) << "the buttons stay";
    EXPECT_TRUE(table().stakingOpen);
    // The countdown keeps running, so the turn can still expire.
    EXPECT_TRUE(transport().jobs.Enabled(table::kTurnCountdownSlot));
}

TEST_F(Keypad, ConfirmOfAZeroLimitShowsTheWindowAsItWas) {
    // Max with a limit of 0 leaves "0" typed: the window is shown with what it last held.
    table().maxStake = 0;
    // The message set before pressing max is the text expected to reappear.
    ui::ShowMessage(client->scene(), QString::fromUtf8("您的金币不够下注！"));
    Keys({kMaxKey});
    EXPECT_EQ(Typed(), "0");
    Press(1);
    Flush();
    EXPECT_EQ(Count(net::cmd::kStake), 0);
    EXPECT_TRUE(MessageShows("您的金币不够下注！"));
}

TEST_F(Keypad, TakingTheWholeBank) {
    // Digits planted directly in both labels, so the test can see the whole-bank button clear
    // them.
    Main("Label13").SetCaption("5");
    Main("lblYZcoin").SetCaption("5");
    // Hover flag and sprite set first, so the test can see both reset by the click.
    client->hover().stakeButton[2] = true;
    Main("Operation", 2).SetSprite(1);
    Press(2);

    EXPECT_FALSE(table().stakingOpen);
    EXPECT_FALSE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    // The countdown is reloaded from turnLength 9, not left at 10.
    EXPECT_EQ(table().countdown, 9) << "reloaded with the turn length";
    EXPECT_FALSE(Main("Number").visible());
    EXPECT_FALSE(Main("Time_Img").visible());
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Mirror(), "");
    EXPECT_EQ(Main("lblTiaoShu").caption(), QString::fromUtf8("    端锅 "));
    const auto& confirm = client->context().sprites.confirm;
    for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(Main("Operation", j).visible()) << j;
        EXPECT_FALSE(Main("Operation", j).enabled()) << j;
        // Each Operation j is given confirm sprite 2·j, its normal state.
        EXPECT_EQ(Main("Operation", j).sprite(), confirm[static_cast<std::size_t>(2 * j)]) << j;
    }
    EXPECT_FALSE(client->hover().stakeButton[2]);

    Flush();
    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(stakes.size(), 1u);
    net::Packet expected = net::Packet::FromSeat(net::cmd::kStake, kKeypadSeat);
    // Byte 8 is 1 for the whole bank, with no amount bytes set.
    expected[8] = 1;
    EXPECT_EQ(stakes[0], expected);
}

// What each stake button does when it may not send.
struct GuardCase {
    // Readable case name, turned into the gtest suffix.
    const char* what;
    int button;
    bool loginAccepted;
    bool stakeUnsent;
    // Expected result: whether the click stopped the turn countdown.
    bool slotStopped;  // the turn countdown stopped
    // Expected result: whether the click hid Number and Time_Img.
    bool clockHidden;
    // Expected expiry count after the click, starting from 2.
    int expiryCount;
};

class StakeButtonGuard : public Keypad, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(StakeButtonGuard, SendsNothing) {
    const GuardCase& c = GetParam();
    table().loginAccepted = c.loginAccepted;
    table().stakeUnsent = c.stakeUnsent;
    // Starts at 2, so the case that clears it shows 0.
    table().expiryCount = 2;
    Keys({8});
    Press(c.button);
    EXPECT_EQ(Count(net::cmd::kStake), 0);
    EXPECT_TRUE(table().stakingOpen);
    // A refused press leaves the typed 8 as the stake.
    EXPECT_EQ(table().chosenStake, 8);
    EXPECT_EQ(table().expiryCount, c.expiryCount);
    EXPECT_EQ(transport().jobs.Enabled(table::kTurnCountdownSlot), !c.slotStopped);
    EXPECT_EQ(Main("Number").visible(), !c.clockHidden);
    EXPECT_EQ(Main("Time_Img").visible(), !c.clockHidden);
    EXPECT_TRUE(Main("Operation", 1).visible());
    Flush();
    EXPECT_EQ(Count(net::cmd::kStake), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StakeButtonGuard,
    ::testing::Values(GuardCase{"confirm before login", 1, false, true, false, false, 2},
                      GuardCase{"whole bank before login", 2, false, true, false, false, 2},
                      GuardCase{"confirm after the stake", 1, true, false, false, false, 2},
                      // The whole-bank button stops the countdown before it checks.
                      GuardCase{"whole bank after the stake", 2, true, false, true, true, 2},
                      GuardCase{"button 0 only hides the clock", 0, true, true, false, true, 0}),
    [](const auto& test) {
        // gtest parameter names may hold only letters, digits and underscores, so every other
        // character becomes '_'.
        std::string name = test.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace kestra::test
