/*
 * Checks, byte by byte, the fixed-size frames the server builds, the fields it reads from client
 * frames, and the frame log's text. Builders fill a Packet of net::kFrameSize bytes: byte 3 holds
 * the command code, byte 6 usually a seat, and text starts at byte 16 in GBK. Numbers appear
 * little-endian in some fields and big-endian in others, and the tests read each back with the
 * matching PacketReader helper. ExpectZeroOutside holds each builder to its listed bytes. The
 * readers return an empty optional on malformed input, and FrameLog hides credentials.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "FrameLog.h"
#include "Frames.h"
#include "net/PacketReader.h"
#include "text/Gbk.h"

namespace kestra::server {
namespace {

using net::Packet;
using net::ReadBigEndian;
using net::ReadLittleEndian;

// Every byte outside the listed ranges must be zero: builders touch only their fields.
void ExpectZeroOutside(const Packet& p, std::initializer_list<std::pair<int, int>> used) {
    // Ranges are inclusive at both ends; a byte is free only if it falls in none of them.
    for (int i = 0; i < static_cast<int>(net::kFrameSize); ++i) {
        bool inUse = false;
        for (auto [from, to] : used) inUse = inUse || (i >= from && i <= to);
        if (!inUse) {
            EXPECT_EQ(p[i], 0) << "byte " << i;
        }
    }
}

// Every field gets a distinct non-default value, so a field written at the wrong offset shows up
// as a mismatch.
Profile Alice() {
    Profile p;
    p.account = "alice";
    p.displayName = QStringLiteral("小李");
    p.face = "w3";
    p.sex = 0;
    p.coins = 123456;
    p.logins = 7;
    p.drops = 1;
    p.wins = 4;
    p.losses = 2;
    return p;
}

TEST(Frames, LoginAnswerCarriesResultThresholdTurnAndAddress) {
    // Accepted shows as 1 in byte 15, the threshold 3 as byte 9, and the turn length 15 as byte
    // 11; the 11-character address fills bytes 16 to 26 and nothing follows it.
    const Packet p = frames::LoginAnswer(frames::LoginResult::Accepted, 3, 15, "http://ad/x");
    EXPECT_EQ(p[3], 18);
    EXPECT_EQ(p[9], 3);
    EXPECT_EQ(p[11], 15);
    EXPECT_EQ(p[15], 1);
    EXPECT_EQ(net::ReadBytePerChar(p, 16, 100), "http://ad/x");
    ExpectZeroOutside(p, {{3, 3}, {9, 9}, {11, 11}, {15, 15}, {16, 26}});
}

TEST(Frames, PlayerInfoFillsEveryFieldTheClientReads) {
    // Seat 2 goes to byte 6 and the 8 to byte 226; the end-to-end test sees 1, 2, 4 and 8 there
    // across the four information frames.
    const Packet p = frames::PlayerInfo(2, 8, Alice(), true);
    EXPECT_EQ(p[3], 20);
    EXPECT_EQ(p[6], 2);
    EXPECT_EQ(net::ReadDoubleByteAware(p, 16, 32, true), QStringLiteral("小李"));
    EXPECT_EQ(net::ReadBytePerChar(p, 48, 16), "w3");
    EXPECT_EQ(p[64], 0);
    EXPECT_EQ(net::ReadDoubleBytePairs(p, 72, 8), QStringLiteral("本地"));
    // Coins take eight little-endian bytes at 96; logins, drops, wins and losses follow as
    // four-byte counters from byte 152.
    EXPECT_EQ(ReadLittleEndian(p, 96, 8), 123456);
    EXPECT_EQ(net::ReadDoubleBytePairs(p, 112, 16), QStringLiteral("第二十五级"));
    EXPECT_EQ(ReadLittleEndian(p, 152, 4), 7);
    EXPECT_EQ(ReadLittleEndian(p, 156, 4), 1);
    EXPECT_EQ(ReadLittleEndian(p, 160, 4), 4);
    EXPECT_EQ(ReadLittleEndian(p, 164, 4), 2);
    EXPECT_EQ(net::ReadBytePerChar(p, 168, 16), "alice");
    EXPECT_EQ(net::ReadDoubleBytePairs(p, 184, 24), QStringLiteral("新手"));
    // With the last argument true, byte 208 is 1.
    EXPECT_EQ(p[208], 1);
    EXPECT_EQ(p[226], 8);
}

TEST(Frames, HandStartAndStakingFollowTheirLayouts) {
    // The arguments are banker, unit, bank, pool and hand index, as DescribeFrame names them: unit
    // and pool are big-endian and four bytes long, while the bank is little-endian and eight bytes
    // long.
    const Packet start = frames::HandStart(4, 100, 90000, 100, 2);
    EXPECT_EQ(start[3], 1);
    EXPECT_EQ(start[6], 4);
    EXPECT_EQ(ReadBigEndian(start, 8, 4), 100);
    EXPECT_EQ(ReadLittleEndian(start, 16, 8), 90000);
    EXPECT_EQ(ReadBigEndian(start, 24, 4), 100);
    EXPECT_EQ(start[28], 2);
    ExpectZeroOutside(start, {{3, 3}, {6, 6}, {8, 11}, {16, 23}, {24, 27}, {28, 28}});

    // Phase 1 goes in byte 8; each staker takes five bytes from 16, a seat byte followed by a
    // big-endian maximum, so the three entries start at 16, 21 and 26.
    const Packet open = frames::StakingOpens({{{8, 100}, {1, 55}, {2, 0}}});
    EXPECT_EQ(open[8], 1);
    EXPECT_EQ(open[16], 8);
    EXPECT_EQ(ReadBigEndian(open, 17, 4), 100);
    EXPECT_EQ(open[21], 1);
    EXPECT_EQ(ReadBigEndian(open, 22, 4), 55);
    EXPECT_EQ(open[26], 2);
    EXPECT_EQ(ReadBigEndian(open, 27, 4), 0);

    // An amount report has phase 2 in byte 8 and kind 2 in byte 9; 300 is 0x012C, so the
    // big-endian field at 12 reads 0, 0, 1, 44.
    const Packet amount = frames::StakeReport(2, false, 300);
    EXPECT_EQ(amount[6], 2);
    EXPECT_EQ(amount[8], 2);
    EXPECT_EQ(amount[9], 2);
    EXPECT_EQ(amount[12], 0);
    EXPECT_EQ(amount[13], 0);
    EXPECT_EQ(amount[14], 1);
    EXPECT_EQ(amount[15], 44);
    // A whole-bank report switches byte 9 to kind 1 and leaves the amount at zero.
    const Packet whole = frames::StakeReport(2, true, 300);
    EXPECT_EQ(whole[9], 1);
    EXPECT_EQ(ReadBigEndian(whole, 12, 4), 0);
}

TEST(Frames, HandResultAndSettlementEntries) {
    // Result entries take 20 bytes each from byte 16, so entry 1 starts at 36 and entry 3 at 76;
    // entry 1's seat, eight-byte coins, two cards, a flag and a big-endian stake at 48 follow in
    // that order.
    std::array<frames::ResultEntry, 4> entries{};
    entries[0] = {1, 90000, {0, 0}, false, 0, false};
    entries[1] = {2, 101000, {2, 8}, true, 5, true};
    entries[3] = {8, 99000, {4, 5}, false, 10, true};
    const Packet result = frames::HandResult(42, entries);
    EXPECT_EQ(result[3], 3);
    EXPECT_EQ(ReadBigEndian(result, 8, 4), 42);
    EXPECT_EQ(result[36], 2);
    EXPECT_EQ(ReadLittleEndian(result, 37, 8), 101000);
    EXPECT_EQ(result[45], 2);
    EXPECT_EQ(result[46], 8);
    EXPECT_EQ(result[47], 1);
    EXPECT_EQ(ReadBigEndian(result, 48, 4), 5);
    EXPECT_EQ(result[52], 2);
    EXPECT_EQ(result[16 + 16], 0);  // the banker did not stake
    EXPECT_EQ(result[76 + 11], 2);  // entry 3 lost

    std::array<frames::SettlementEntry, 4> settle{};
    // Settlement entries take 30 bytes from 16. Seat 2 went from 100000 to 101000: gross 1000 at
    // 51, and after the 3 percent cut of 30 the net is 970 at 59. Byte 67 holds the level for
    // 100970 coins and byte 68 a win (1). Entry 2 lost 1000 gross, at 81, with outcome 2 at 98.
    settle[1] = {2, SettleSeat(100000, 101000)};
    settle[2] = {4, SettleSeat(100000, 99000)};
    const Packet end = frames::GameSettlement(100, settle);
    EXPECT_EQ(end[3], 9);
    EXPECT_EQ(ReadBigEndian(end, 8, 4), 100);
    EXPECT_EQ(end[15], 1);
    EXPECT_EQ(end[46], 2);
    EXPECT_EQ(ReadLittleEndian(end, 51, 8), 1000);
    EXPECT_EQ(ReadLittleEndian(end, 59, 8), 970);
    EXPECT_EQ(end[67], LevelFor(100970));
    EXPECT_EQ(end[68], 1);
    EXPECT_EQ(ReadLittleEndian(end, 81, 8), 1000);
    EXPECT_EQ(end[98], 2);
}

TEST(Frames, DeparturesAndNotices) {
    // The mask 13 is copied into byte 6 unchanged, with 1 in byte 15.
    const Packet left = frames::SeatsLeft(13);
    EXPECT_EQ(left[3], 16);
    EXPECT_EQ(left[6], 13);
    EXPECT_EQ(left[15], 1);
    EXPECT_EQ(frames::CoinShortage(5)[15], frames::kShortageCode);
    EXPECT_EQ(net::ReadBytePerChar(frames::PlayerLeft("bob"), 16, 16), "bob");
    const Packet notice = frames::ExitNotice(QStringLiteral("服务器维护"));
    EXPECT_EQ(net::ReadDoubleByteAware(notice, 16, 200, false), QStringLiteral("服务器维护"));
    // An over-long notice still ends inside its field.
    const Packet longNotice = frames::ExitNotice(QString(300, 'x'));
    // The text field ends at 215: 300 characters are cut to 199, in bytes 16 to 214, leaving room
    // for the zero.
    EXPECT_EQ(longNotice[215], 0);
    EXPECT_EQ(longNotice[214], 'x');
}

TEST(Frames, ChatRelaySetsTheSenderAndFiltersVoiceAndTarget) {
    Packet in = Packet::FromSeat(19, 8);  // a client may claim any seat
    const QByteArray text = text::ToGbk(QStringLiteral("你好 abc"));
    std::copy(text.begin(), text.end(), in.bytes.begin() + 16);
    in[11] = 4;
    in[9] = 1;
    in[13] = 'a';
    in[15] = 2;
    in[200] = 0;
    in[240] = 7;  // beyond the text field
    // The relay keeps the voice bytes 9 and 13, the target in byte 11 and the text, replaces the
    // claimed seat with the real sender's, and clears everything past the text field.
    Packet out = frames::ChatRelay(in, 2);
    EXPECT_EQ(out[6], 2);
    EXPECT_EQ(out[11], 4);
    EXPECT_EQ(out[9], 1);
    EXPECT_EQ(net::ReadDoubleByteAware(out, 16, 200, false), QStringLiteral("你好 abc"));
    EXPECT_EQ(out[240], 0);

    in[13] = '/';  // would reach a file name
    in[11] = 6;    // not one seat
    out = frames::ChatRelay(in, 2);
    // An unsafe voice letter clears the whole voice, byte 9 as well as 13, and a target mask with
    // more than one bit is cleared, so ChatTarget gives -1.
    EXPECT_EQ(out[9], 0);
    EXPECT_EQ(out[13], 0);
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(frames::ChatTarget(in), -1);
}

TEST(Frames, ChatRelayKeepsAWholeHundredCharacterLine) {
    // 100 double-byte characters fill bytes 16 to 215 with no terminator; 100 single-byte ones
    // end at 115.
    for (const QString& line : {QString(99, QChar(u'好')) + QChar(u'吗'), QString(100, 'x')}) {
        Packet in = Packet::FromSeat(19, 1);
        const QByteArray gbk = text::ToGbk(line);
        std::copy(gbk.begin(), gbk.end(), in.bytes.begin() + 16);
        in[216] = 9;  // past the field
        const Packet out = frames::ChatRelay(in, 1);
        EXPECT_EQ(net::ReadDoubleByteAware(out, 16, 200, false), line);
        // 100 double-byte characters end at 15 + 200 = 215 and 100 single-byte ones at 15 + 100 =
        // 115; that last byte must survive while byte 216 is cleared.
        const std::size_t last = 15 + static_cast<std::size_t>(gbk.size());
        EXPECT_EQ(out[last], in[last]);
        EXPECT_EQ(out[216], 0);
    }
}

TEST(Frames, AChatLineCarriesItsTextAndVoiceAndNothingElse) {
    const QString text = QStringLiteral("机器人乙说道： 运气真好！");
    // ChatLine builds a code 19 frame whose voice is 1 in byte 9, 'a' in byte 13 and the voice
    // number in byte 15, followed by the GBK text, with no seat set.
    Packet line = frames::ChatLine(text, 100);
    const QByteArray gbk = text::ToGbk(text);
    Packet expected = Packet::Command(19);
    expected[9] = 1;
    expected[13] = 'a';
    expected[15] = 100;
    std::copy(gbk.begin(), gbk.end(), expected.bytes.begin() + 16);
    EXPECT_EQ(line, expected);
    // The relay, as for any player, names the sender and keeps the rest.
    const Packet relayed = frames::ChatRelay(line, 4);
    expected[6] = 4;
    EXPECT_EQ(relayed, expected);

    line = frames::ChatLine(QStringLiteral("你好"), -1);
    // A voice of -1 means no voice: all three voice bytes stay zero.
    EXPECT_EQ(line[9], 0);
    EXPECT_EQ(line[13], 0);
    EXPECT_EQ(line[15], 0);
    // At most 100 characters, and always ended inside the field.
    const Packet longLine = frames::ChatLine(QString(150, QChar(u'好')), -1);
    // 150 double-byte characters are cut to 99, 198 bytes, so a zero still fits in the field; 150
    // single-byte ones are cut to 100, with the zero at byte 116.
    EXPECT_EQ(net::ReadDoubleByteAware(longLine, 16, 200, false), QString(99, QChar(u'好')));
    EXPECT_EQ(frames::ChatLine(QString(150, 'x'), -1)[16 + 99], 'x');
    EXPECT_EQ(frames::ChatLine(QString(150, 'x'), -1)[16 + 100], 0);
}

TEST(Frames, TheShownNameIsTheNameThePlayerInformationCarries) {
    Profile who;
    who.displayName = QString(20, QChar(u'龙'));  // 40 bytes of GBK: more than the field holds
    // 20 two-byte characters make 40 bytes against a 32-byte name field, so the shown name is cut
    // to 16 characters.
    EXPECT_EQ(frames::ShownName(who), QString(16, QChar(u'龙')));
    const Packet info = frames::PlayerInfo(1, 2, who, true);
    EXPECT_EQ(net::ReadDoubleByteAware(info, 16, 32, false), frames::ShownName(who));
    who.displayName = QStringLiteral("机器人甲");
    EXPECT_EQ(frames::ShownName(who), who.displayName);
}

TEST(Frames, ReadLoginTakesPrintableAccountAndCredential) {
    // A login frame has the account at byte 16 and the credential at byte 32. StampToken puts
    // 0x1234 into the frame with its high byte, 0x12, at byte 260, and ReadLogin returns it as the
    // token.
    Packet p = Packet::Command(18);
    const char account[] = "alice";
    const char credential[] = "s3cret";
    std::copy(account, account + 5, p.bytes.begin() + 16);
    std::copy(credential, credential + 6, p.bytes.begin() + 32);
    frames::StampToken(p, 0x1234);
    const auto login = frames::ReadLogin(p);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->account, "alice");
    EXPECT_EQ(login->credential, "s3cret");
    EXPECT_EQ(login->token, 0x1234);
    EXPECT_EQ(p[260], 0x12);

    Packet noCredential = Packet::Command(18);
    std::copy(account, account + 5, noCredential.bytes.begin() + 16);
    // A login without a credential gives no value, and so does a non-printable byte (0xC8) inside
    // the account.
    EXPECT_FALSE(frames::ReadLogin(noCredential));
    Packet binary = p;
    binary[18] = 0xC8;
    EXPECT_FALSE(frames::ReadLogin(binary));
}

TEST(Frames, ReadStakeAndBankDecision) {
    // In a stake frame, byte 8 is 2 for an amount, 1 for the whole bank, and anything else is
    // refused. The amount is big-endian at byte 12 and is read in full, even 0xFFFFFFFF.
    Packet stake = Packet::Command(2);
    stake[8] = 2;
    stake.PutBigEndian(12, 4, 300);
    EXPECT_EQ(frames::ReadStake(stake)->amount, 300);
    EXPECT_FALSE(frames::ReadStake(stake)->wholeBank);
    stake[8] = 1;
    EXPECT_TRUE(frames::ReadStake(stake)->wholeBank);
    stake[8] = 9;
    EXPECT_FALSE(frames::ReadStake(stake));
    stake[8] = 2;
    stake.PutBigEndian(12, 4, 0xFFFFFFFF);
    EXPECT_EQ(frames::ReadStake(stake)->amount, 0xFFFFFFFFll);  // the table clamps it

    // In a bank decision, byte 9 set to 1 means give up and 2 means keep; 0 gives no value at all.
    Packet decision = Packet::Command(4);
    decision[8] = 2;
    decision[9] = 1;
    EXPECT_EQ(frames::ReadGiveUp(decision), true);
    decision[9] = 2;
    EXPECT_EQ(frames::ReadGiveUp(decision), false);
    decision[9] = 0;
    EXPECT_FALSE(frames::ReadGiveUp(decision));
}

TEST(FrameLog, MasksTheCredentialOfLoginsAndReconnects) {
    // Code 18 is a login and 28 a reconnect; both carry the credential at byte 32, and the log
    // must show *** in its place.
    for (std::uint8_t code : {std::uint8_t{18}, std::uint8_t{28}}) {
        Packet p = Packet::Command(code);
        const char account[] = "alice";
        const char credential[] = "hunter2";
        std::copy(account, account + 5, p.bytes.begin() + 16);
        std::copy(credential, credential + 7, p.bytes.begin() + 32);
        QStringList lines;
        FrameLog log([&lines](const QString& line) { lines << line; });
        log.Frame(Direction::In, "peer", p);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains("account=alice"));
        EXPECT_TRUE(lines[0].contains("credential=***"));
        EXPECT_FALSE(lines[0].contains("hunter2"));
    }
}

TEST(FrameLog, DescribesOutgoingFrames) {
    // Each line starts with the command code, then a name and the fields decoded from the frame.
    EXPECT_EQ(DescribeFrame(frames::StakeReport(4, false, 12), Direction::Out),
              "2 stake-report seat=4 amount=12 kind=2 phase=2");
    EXPECT_EQ(DescribeFrame(frames::HandStart(1, 100, 5000, 80, 0), Direction::Out),
              "1 hand-start banker=1 unit=100 bank=5000 pool=80 hand-index=0");
    EXPECT_EQ(DescribeFrame(frames::StakingOpens({{{4, 100}, {8, 100}, {1, 300}}}), Direction::Out),
              "2 staking-opens staker:max=4:100,8:100,1:300 phase=1");
}

}  // namespace
}  // namespace kestra::server
