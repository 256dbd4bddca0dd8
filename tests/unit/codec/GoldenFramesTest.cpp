// Frames written out byte by byte as the protocol lays them out, independently of the frame
// table: the codec's encoders must produce them exactly and its decoders must read them back,
// so a mistake in the table cannot pass by agreeing with itself.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "codec/Incoming.h"
#include "codec/Outgoing.h"
#include "codec/SendChat.h"
#include "net/Transport.h"

namespace kestra::codec {
namespace {

using Bytes = std::initializer_list<std::pair<std::size_t, std::uint8_t>>;

// A zero frame with the listed bytes set.
net::Packet Golden(Bytes bytes) {
    net::Packet p;
    // at() throws on an offset past the frame, so a mistyped offset stops the test instead of
    // writing outside the frame.
    for (const auto& [at, value] : bytes) p.bytes.at(at) = value;
    return p;
}

void ExpectSameBytes(const net::Packet& built, const net::Packet& golden) {
    // Every byte is compared, so a stray byte anywhere is reported with its offset.
    for (std::size_t i = 0; i < net::kFrameSize; ++i)
        EXPECT_EQ(built.bytes[i], golden.bytes[i]) << "byte " << i;
}

// --- what the client writes ---

TEST(GoldenFrames, LoginAndReconnectLogin) {
    // Command 18 goes in byte 3, with the account from byte 16 and the password from byte 32, both
    // as plain ASCII.
    const net::Packet login = Golden({{3, 18},
                                      {16, 'a'},
                                      {17, 'l'},
                                      {18, 'i'},
                                      {19, 'c'},
                                      {20, 'e'},
                                      {32, 'p'},
                                      {33, 'w'},
                                      {34, '9'}});
    ExpectSameBytes(Login("alice", "pw9"), login);
    net::Packet again = login;
    // The reconnect login is the login with command 28 and the two given bytes placed at 260 and
    // 261, in order.
    again.bytes[3] = 28;
    again.bytes[260] = 0x12;
    again.bytes[261] = 0x34;
    ExpectSameBytes(ReconnectLogin(Login("alice", "pw9"), {0x12, 0x34}), again);
}

TEST(GoldenFrames, TableLevelCommands) {
    // Byte 3 is the command and byte 6 the seat. Amounts are big-endian in bytes 13 to 15: 300 is
    // 1×256+44, and 70000.4 is 0x01 0x11 0x70, that is 65536+4352+112 = 70000, with the fraction
    // dropped. Byte 8 is 2 for an amount and 1 for the whole bank. BankDecision puts 1 in byte 9
    // to give up and 2 to keep. Continuing sets byte 15 to 1, and leaving leaves it 0.
    const struct {
        const char* what;
        net::Packet built;
        net::Packet golden;
    } cases[] = {
        {"keep-alive", KeepAlive(2), Golden({{3, 24}, {6, 2}})},
        {"stake 300", StakeAmount(1, 300), Golden({{3, 2}, {6, 1}, {8, 2}, {14, 1}, {15, 44}})},
        {"stake 70000.4", StakeAmount(4, 70000.4),
         Golden({{3, 2}, {6, 4}, {8, 2}, {13, 0x01}, {14, 0x11}, {15, 0x70}})},
        {"whole bank", StakeWholeBank(4), Golden({{3, 2}, {6, 4}, {8, 1}})},
        {"give up", BankDecision(8, false), Golden({{3, 4}, {6, 8}, {8, 2}, {9, 1}})},
        {"keep", BankDecision(8, true), Golden({{3, 4}, {6, 8}, {8, 2}, {9, 2}})},
        {"continue", LeaveOrContinue(2, true), Golden({{3, 16}, {6, 2}, {15, 1}})},
        {"leave", LeaveOrContinue(2, false), Golden({{3, 16}, {6, 2}})},
    };
    for (const auto& c : cases) {
        // Each byte mismatch is labelled with the case's name.
        SCOPED_TRACE(c.what);
        ExpectSameBytes(c.built, c.golden);
    }
}

TEST(GoldenFrames, ChatLineWithVoiceAndText) {
    net::Transport transport;
    // Sender 1, target 4, and voice letter a with number 7 give byte 9 = 1, byte 13 = 97 and byte
    // 15 = 7.
    net::Packet chat = ChatLine(1, 4, {true, 'a', 7});
    QString text = QString::fromUtf8("hi你好");
    // SendPacket fills the frame in place with the text from byte 16: the two ASCII bytes, then
    // two bytes for each Chinese character. It must report success.
    ASSERT_TRUE(SendPacket(transport, chat, text));
    ExpectSameBytes(chat, Golden({{3, 19},
                                  {6, 1},
                                  {9, 1},
                                  {11, 4},
                                  {13, 97},
                                  {15, 7},
                                  {16, 'h'},
                                  {17, 'i'},
                                  {18, 0xC4},
                                  {19, 0xE3},
                                  {20, 0xBA},
                                  {21, 0xC3}}));
}

// --- what the server writes ---

TEST(GoldenFrames, LoginAnswerAndReconnectAnswer) {
    const LoginAnswer a = DecodeLoginAnswer(
        Golden({{3, 18}, {9, 3}, {11, 12}, {15, 1}, {16, 'h'}, {17, 't'}, {18, ':'}, {19, 'x'}}));
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.autoPlayThreshold, 3);
    EXPECT_EQ(a.turnLength, 12);
    EXPECT_EQ(a.adAddress, "ht:x");
    // The reconnect answer is command 29, with its result also in byte 15.
    EXPECT_EQ(DecodeReconnectAnswer(Golden({{3, 29}, {15, 2}})).result, 2);
}

TEST(GoldenFrames, PlayerInformation) {
    // Points (80), credit (88), login count (152) and drop count (156) are single bytes. Coins are
    // little-endian at 96: 0x50 + 0xC3×256 = 50000. Wins are little-endian at 160: 0x2C + 0x01×256
    // = 300. Strings start at 16, 48, 72, 112, 168, 184, 210 and 218.
    const PlayerArrival a = DecodePlayerArrival(Golden({
        {3, 20},     {6, 2},      {16, 'B'},  {17, 'o'},  {18, 'b'},   {48, 'w'},
        {49, '3'},   {64, 0},     {72, 0xB1}, {73, 0xB1}, {74, 0xBE},  {75, 0xA9},
        {80, 0x10},  {88, 100},   {96, 0x50}, {97, 0xC3}, {112, 0xD2}, {113, 0xBB},
        {114, 0xBC}, {115, 0xB6}, {152, 7},   {156, 1},   {160, 0x2C}, {161, 0x01},
        {164, 9},    {168, 'b'},  {169, 'o'}, {170, 'b'}, {184, 0xC4}, {185, 0xE3},
        {208, 1},    {210, '2'},  {211, '7'}, {218, '1'}, {219, '0'},  {226, 4},
    }));
    EXPECT_EQ(a.senderSeat, 2);
    EXPECT_EQ(a.seat, 4);
    EXPECT_EQ(a.account, "bob");
    EXPECT_TRUE(a.ready);
    EXPECT_EQ(a.info.name, "Bob");
    EXPECT_EQ(a.info.face, "w3");
    EXPECT_EQ(a.info.sex, 0);
    EXPECT_EQ(a.info.region, QString::fromUtf8("北京"));
    EXPECT_EQ(a.info.points, 16);
    EXPECT_EQ(a.info.credit, 100);
    EXPECT_EQ(a.info.coins, 50000);
    EXPECT_EQ(a.info.levelName, QString::fromUtf8("一级"));
    EXPECT_EQ(a.info.loginCount, 7);
    EXPECT_EQ(a.info.dropCount, 1);
    EXPECT_EQ(a.info.winCount, 300);
    EXPECT_EQ(a.info.lossCount, 9);
    EXPECT_EQ(a.info.account, "bob");
    EXPECT_EQ(a.info.title, QString::fromUtf8("你"));
    EXPECT_EQ(a.info.voiceSet, "27");
    EXPECT_EQ(a.info.voiceNumber, "10");
    EXPECT_EQ(a.info.stat226, 4);
}

TEST(GoldenFrames, ReadyMarkAndPlayerLeft) {
    const ReadyMark r = DecodeReadyMark(Golden({{3, 23}, {15, 1}, {16, 'b'}, {17, '2'}}));
    EXPECT_TRUE(r.ready);
    EXPECT_EQ(r.account, "b2");
    EXPECT_EQ(DecodePlayerLeft(Golden({{3, 21}, {16, 'b'}, {17, '3'}})).account, "b3");
}

TEST(GoldenFrames, HandStart) {
    const HandStart h = DecodeHandStart(
        Golden({{3, 1}, {6, 0x22}, {11, 100}, {16, 0x88}, {17, 0x13}, {27, 30}, {28, 2}}));
    EXPECT_EQ(h.bankerSeat, 2);  // the low four bits
    EXPECT_EQ(h.stakeUnit, 100);
    EXPECT_EQ(h.bankAmount, 5000);
    EXPECT_EQ(h.jackpotCount, 30);
    EXPECT_EQ(h.handIndex, 2);
}

TEST(GoldenFrames, StakingOpensAndAStakeIsReported) {
    const Staking open = DecodeStaking(
        Golden({{3, 2}, {8, 1}, {16, 1}, {19, 1}, {20, 44}, {21, 4}, {25, 50}, {26, 8}, {30, 70}}));
    EXPECT_EQ(open.phase, 1);
    EXPECT_EQ(open.limits[0].seat, 1);
    EXPECT_EQ(open.limits[0].maxStake, 300);
    EXPECT_EQ(open.limits[1].seat, 4);
    EXPECT_EQ(open.limits[1].maxStake, 50);
    EXPECT_EQ(open.limits[2].seat, 8);
    EXPECT_EQ(open.limits[2].maxStake, 70);

    // Phase 2 reports one stake: the seat at 6, the kind at 9 and the amount at 15.
    const Staking report = DecodeStaking(Golden({{3, 2}, {6, 4}, {8, 2}, {9, 2}, {15, 40}}));
    EXPECT_EQ(report.phase, 2);
    EXPECT_EQ(report.seat, 4);
    EXPECT_EQ(report.kind, 2);
    EXPECT_EQ(report.amount, 40);
}

TEST(GoldenFrames, HandResultAndBankGivenUp) {
    // Entries are 20 bytes apart from byte 16. Each holds the seat, the balance little-endian in
    // the next two bytes (0xB0 + 0x04×256 = 1200), first and second at +9 and +10, won at +11, the
    // stake big-endian in +12 to +15, and staked at +16.
    const HandResult r = DecodeHandResult(Golden({{3, 3},
                                                  {11, 28},
                                                  {16, 1},
                                                  {17, 0xB0},
                                                  {18, 0x04},
                                                  {25, 1},
                                                  {26, 4},
                                                  {27, 1},
                                                  {31, 7},
                                                  {32, 2},
                                                  {36, 2},
                                                  {45, 9},
                                                  {46, 0},
                                                  {47, 2},
                                                  {76, 8},
                                                  {87, 2},
                                                  {88, 0x01},
                                                  {91, 0x02},
                                                  {92, 2}}));
    EXPECT_EQ(r.jackpotCount, 28);
    EXPECT_EQ(r.entries[0].seat, 1);
    EXPECT_EQ(r.entries[0].balance, 1200);
    EXPECT_EQ(r.entries[0].first, 1);
    EXPECT_EQ(r.entries[0].second, 4);
    EXPECT_TRUE(r.entries[0].won);
    EXPECT_EQ(r.entries[0].stake, 7);
    EXPECT_TRUE(r.entries[0].staked);
    EXPECT_EQ(r.entries[1].seat, 2);
    EXPECT_EQ(r.entries[1].first, 9);
    EXPECT_EQ(r.entries[1].second, 0);
    EXPECT_FALSE(r.entries[1].won);
    EXPECT_FALSE(r.entries[1].staked);
    EXPECT_EQ(r.entries[3].seat, 8);
    // 0x01 at byte 88 and 0x02 at byte 91 give 16777216 + 2.
    EXPECT_EQ(r.entries[3].stake, 16777218);
    EXPECT_TRUE(r.entries[3].staked);
    // A bank decision from the server carries its answer in byte 9.
    EXPECT_EQ(DecodeBankDecision(Golden({{3, 4}, {9, 1}})).answer, 1);
}

TEST(GoldenFrames, Settlement) {
    // Rows are 30 bytes apart from byte 16. Gross and net are little-endian at +5 and +13, so 0xE8
    // + 0x03×256 = 1000 and 0xCA + 0x03×256 = 970. Level is at +21 and outcome at +22. The room is
    // byte 11 and the coins flag is byte 15.
    const Settlement s = DecodeSettlement(Golden({{3, 9},
                                                  {11, 50},
                                                  {15, 1},
                                                  {16, 1},
                                                  {21, 0xE8},
                                                  {22, 0x03},
                                                  {29, 0xCA},
                                                  {30, 0x03},
                                                  {37, 3},
                                                  {38, 1},
                                                  {46, 2},
                                                  {67, 41},
                                                  {68, 2},
                                                  {106, 8},
                                                  {120, 0x01}}));
    EXPECT_EQ(s.room, 50);
    EXPECT_TRUE(s.coinsUnit);
    EXPECT_EQ(s.rows[0].seat, 1);
    EXPECT_EQ(s.rows[0].gross, 1000);
    EXPECT_EQ(s.rows[0].net, 970);
    EXPECT_EQ(s.rows[0].level, 3);
    EXPECT_EQ(s.rows[0].outcome, 1);
    EXPECT_EQ(s.rows[1].seat, 2);
    EXPECT_EQ(s.rows[1].level, 41);
    EXPECT_EQ(s.rows[1].outcome, 2);
    EXPECT_EQ(s.rows[3].seat, 8);
    // Only the high byte of row 3's net is set, at 120, so it reads 256.
    EXPECT_EQ(s.rows[3].net, 256);
}

TEST(GoldenFrames, DeparturesAndExitNotice) {
    // The remaining seats come from byte 6 and the what field from byte 15. The exit notice's text
    // starts at byte 16.
    const SeatsLeaving s = DecodeSeatsLeaving(Golden({{3, 16}, {6, 13}, {15, 3}}));
    EXPECT_EQ(s.remainingSeats, 13);
    EXPECT_EQ(s.what, 3);
    EXPECT_EQ(DecodeExitNotice(Golden({{3, 22}, {16, 0xC4}, {17, 0xE3}, {18, '!'}})).text,
              QString::fromUtf8("你!"));
}

TEST(GoldenFrames, ChatAsRelayed) {
    // The relay is read at the same offsets the client writes: sender at 6, voice flag at 9,
    // target at 11, letter at 13, number at 15 and text from 16.
    const ChatMessage c = DecodeChat(
        Golden({{3, 19}, {6, 2}, {9, 1}, {11, 1}, {13, 'b'}, {15, 3}, {16, 'h'}, {17, 'i'}}));
    EXPECT_EQ(c.senderSeat, 2);
    EXPECT_TRUE(c.voice);
    EXPECT_EQ(c.targetSeat, 1);
    EXPECT_EQ(c.voiceLetter, 'b');
    EXPECT_EQ(c.voiceNumber, 3);
    EXPECT_EQ(c.text, "hi");
}

}  // namespace
}  // namespace kestra::codec
