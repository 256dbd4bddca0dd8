/*
 * Tests the seat helpers, face-code mapping and player-information decoding directly, then drives
 * player-information and ready frames through the fake client. SeatIndex and SeatToPosition turn
 * one-bit seat masks into seat numbers and into screen positions relative to the receiver.
 * PlayerFrame lays a player's fields at fixed byte offsets of a frame. The Seating fixture seats
 * players and sends ready marks, each followed by 100 ms of the fake loop. The table becomes
 * prepared when the fourth player arrives or when ready marks cover the other three, and a lobby
 * leave resets it for another table.
 */
#include "codec/Incoming.h"
// Seats and positions, player information, ready marks and the table becoming prepared.
#include "net/PacketReader.h"
#include "protocol/PlayerInfo.h"
#include "protocol/Seating.h"
#include "support/ClientFixture.h"
#include "table/Seats.h"
#include "text/Gbk.h"

namespace kestra::test {
namespace {

using table::SeatIndex;
using table::SeatToPosition;

TEST(Seats, SeatIndexOfMasks) {
    // The highest set bit decides, capped at 3. For example, 6 is bits 1 and 2 and gives 2, 255
    // and -1 give 3, and 0 and 1 both give 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0},  {2, 1},   {4, 2}, {8, 3},
                                         {6, 2}, {15, 3}, {255, 3}, {-1, 3}};
    for (auto [mask, index] : cases) EXPECT_EQ(SeatIndex(mask), index) << "mask " << mask;
}

TEST(Seats, PositionsGoRoundFromEveryOwnSeat) {
    // expected[own seat][seat] = position
    const int expected[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
    for (int own = 0; own < 4; ++own)
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(SeatToPosition(1 << seat, 1 << own), expected[own][seat])
                << "own " << own << " seat " << seat;
    // Own mask 4 is seat 2, so mask 8 (seat 3) is position 1, mask 1 is position 2 and mask 2 is
    // position 3.
    EXPECT_EQ(SeatToPosition(8, 4), 1);
    EXPECT_EQ(SeatToPosition(1, 4), 2);
    EXPECT_EQ(SeatToPosition(2, 4), 3);
}

TEST(FaceNumber, CodesToPortraits) {
    struct Case {
        const char* face;
        std::uint8_t sex;
        int number;
    } cases[] = {
        {"m10", 1, 9}, {"w10", 0, 19}, {"m11", 1, 0},   {"w1", 0, 10},  {"m1", 1, 0},
        {"w3", 0, 12}, {"m0", 1, 0},   {"w0", 0, 10},   {"", 1, 0},     {"", 0, 10},
        {"m", 1, 0},   {"wx", 0, 10},  {"m1234", 1, 0}, {"w99", 0, 10}, {"m-1", 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(protocol::FaceNumber(c.face, c.sex), c.number) << c.face;
}

// Builds a player-information frame.
struct PlayerFrame {
    QByteArray account = "bob";
    QString name = QString::fromUtf8("小明");
    QString face = "m3";
    std::uint8_t sex = 1;
    double coins = 1500;
    QString title = QString::fromUtf8("新手");
    QString level = QString::fromUtf8("一级");
    int seat = 1;      // the described player's seat mask
    int receiver = 1;  // the receiving player's own seat mask
    bool ready = false;

    // Byte 6 holds the receiver's mask and byte 226 the described seat. Name, level and title are
    // GBK, the face is Latin-1, and coins are an 8-byte little-endian integer, so the cast drops
    // any fraction.
    net::Packet Build() const {
        net::Packet p = net::Packet::Command(net::cmd::kPlayerInfo);
        p[6] = static_cast<std::uint8_t>(receiver);
        Put(p, 16, text::ToGbk(name));
        Put(p, 48, face.toLatin1());
        p[64] = sex;
        p.PutLittleEndian(96, 8, static_cast<std::uint64_t>(coins));
        Put(p, 112, text::ToGbk(level));
        Put(p, 168, account);
        Put(p, 184, text::ToGbk(title));
        p[208] = ready ? 1 : 0;
        p[226] = static_cast<std::uint8_t>(seat);
        return p;
    }
    // Copies raw bytes with no terminator and no bounds check against the field's size.
    static void Put(net::Packet& p, std::size_t at, const QByteArray& bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            p[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    }
};

TEST(ParsePlayerInfo, ReadsEveryKindOfField) {
    PlayerFrame f;
    f.coins = 9007199254740992.0;  // 2^53
    net::Packet p = f.Build();
    PlayerFrame::Put(p, 72, "ab");  // a region of ASCII pairs
    // loginCount and lossCount are 4-byte little-endian values at 152 and 164.
    p.PutLittleEndian(152, 4, 0x01020304);
    p.PutLittleEndian(164, 4, 7);
    table::PlayerInfo info;
    info.points = 99;  // numbers start from 0
    info = codec::DecodePlayerInfo(p);
    EXPECT_EQ(info.name, QString::fromUtf8("小明"));
    EXPECT_EQ(info.face, "m3");
    EXPECT_EQ(info.sex, 1);
    // 2^53 round-trips exactly through the 64-bit integer and back to double.
    EXPECT_EQ(info.coins, 9007199254740992.0);
    // The 99 set above is replaced by the whole decoded struct, and the frame leaves points at
    // zero.
    EXPECT_EQ(info.points, 0);
    EXPECT_EQ(info.loginCount, 0x01020304);
    EXPECT_EQ(info.lossCount, 7);
    EXPECT_EQ(info.title, QString::fromUtf8("新手"));
    EXPECT_EQ(info.levelName, QString::fromUtf8("一级"));
    EXPECT_EQ(info.account, "bob");
    EXPECT_EQ(info.stat226, 1);  // its first byte carries the seat
    EXPECT_FALSE(info.region.isEmpty());
}

TEST(ParsePlayerInfo, EmptyFaceIsM1AndUnterminatedNamesStayInTheirField) {
    net::Packet p = net::Packet::Command(net::cmd::kPlayerInfo);
    // The name field runs from 16 to 47, just before the face at 48.
    for (std::size_t i = 16; i < 48; ++i) p[i] = 'x';
    p[47] = 0xB0;  // a lone lead byte at the end of the name field
    table::PlayerInfo info;
    info = codec::DecodePlayerInfo(p);
    // No face bytes were written, so the face decodes as m1.
    EXPECT_EQ(info.face, "m1");
    EXPECT_TRUE(info.name.startsWith(QString(31, 'x')));
    // The 31 ASCII bytes decode as they are. The lone lead byte adds at most one character and
    // does not pull in the face field.
    EXPECT_LE(info.name.size(), 32);
}

class Seating : public ClientFixture {
protected:
    void SetUp() override { LogIn(); }
    void Seat(const PlayerFrame& f) {
        fake.socket.InjectFrame(f.Build());
        fake.loop.Advance(100);
    }
    // Seats the local player (seat mask own) and three others, the others ready or not.
    void SeatFour(int own = 1, bool othersReady = false) {
        PlayerFrame me;
        me.account = "me";
        me.seat = me.receiver = own;
        Seat(me);
        int n = 0;
        // Other accounts are p1, p2, p3 in seat-mask order, skipping my own. For example, with own
        // 1, p3 sits at mask 8.
        for (int seat : {1, 2, 4, 8}) {
            if (seat == own) continue;
            PlayerFrame other;
            other.account = QByteArray("p") + QByteArray::number(++n);
            other.seat = seat;
            other.receiver = own;
            other.ready = othersReady;
            Seat(other);
        }
    }
    void Ready(const QByteArray& account, std::uint8_t flag = 1) {
        net::Packet p = net::Packet::Command(net::cmd::kReady);
        p[15] = flag;
        // Byte 15 carries the flag and the account follows from byte 16.
        PlayerFrame::Put(p, 16, account);
        fake.socket.InjectFrame(p);
        fake.loop.Advance(100);
    }
};

TEST_F(Seating, ShowsAPlayerAtTheirPosition) {
    PlayerFrame f;
    f.receiver = 4;  // I sit at seat 2
    f.seat = 8;      // bob sits at seat 3: my left
    f.face = "w2";
    f.sex = 0;
    f.coins = 1000000;
    Seat(f);
    EXPECT_EQ(table().MySeat(), 4);
    EXPECT_EQ(Main("Nid", 1).caption(), QString::fromUtf8("[新手] 小明"));
    EXPECT_EQ(Main("Cash", 1).caption(), QString::fromUtf8("1000000金币"));
    EXPECT_EQ(Main("Level", 1).caption(), QString::fromUtf8("一级"));
    EXPECT_EQ(Main("Tou", 1).sprite(), 251);
    EXPECT_EQ(table().seats[1].name, "bob");
    EXPECT_EQ(table().seats[1].seat, 8);
    EXPECT_EQ(client->scene().FindWindow("Score")->At("ID", 1).caption(),
              QString::fromUtf8("小明"));
    EXPECT_EQ(client->scene().FindWindow("Hero")->At("Tou", 1).sprite(), 251);
    // The ready mark stays hidden because the frame's ready byte is 0.
    EXPECT_FALSE(Main("OK", 1).visible());
}

TEST_F(Seating, ReadyMarkColourFollowsTheCoins) {
    const std::pair<double, int> tiers[] = {{0, 280},     {19999, 280}, {20000, 281},
                                            {59999, 281}, {60000, 282}, {1e15, 282}};
    int seat = 0;
    for (auto [coins, sprite] : tiers) {
        PlayerFrame f;
        f.account = QByteArray("t") + QByteArray::number(seat);
        f.coins = coins;
        // Mask 2 seen from my mask 1 is position 1, which is why index 1 is read.
        f.seat = 2;  // always the same position, re-described
        Seat(f);
        Main("Nid", 1).SetCaption(QString());  // let the next one in
        EXPECT_EQ(Main("OK", 1).sprite(), sprite) << coins;
        ++seat;
    }
}

TEST_F(Seating, OnlyTheFirstInformationFixesMySeat) {
    PlayerFrame first;
    first.receiver = first.seat = 2;
    Seat(first);
    PlayerFrame second;
    second.account = "carol";
    second.receiver = 8;
    second.seat = 4;
    Seat(second);
    EXPECT_EQ(table().MySeat(), 2);
    // My seat stays at mask 2 despite the second receiver of 8, so carol's mask 4 lands at (2 − 1)
    // = position 1.
    EXPECT_EQ(table().seats[1].name, "carol");
}

TEST_F(Seating, RefusesAnAccountAlreadyShown) {
    PlayerFrame f;
    f.seat = 2;
    Seat(f);
    PlayerFrame again = f;
    again.seat = 4;
    // The same account again, this time at mask 4 (position 2), is refused, and the player count
    // stays at 1.
    Seat(again);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, QString::fromUtf8("出现相同的seatid"));
    EXPECT_TRUE(Main("Nid", 2).caption().isEmpty());
    EXPECT_EQ(table().playerCount, 1);
}

TEST_F(Seating, AStaleNameAtAnEmptyPositionDoesNotBlock) {
    // Only a name with a shown caption blocks an account; position 3 has no caption.
    table().seats[3].name = "bob";  // left over, but nobody is shown there
    PlayerFrame f;
    f.seat = 2;
    Seat(f);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_FALSE(Main("Nid", 1).caption().isEmpty());
}

TEST_F(Seating, TheFourthPlayerPreparesTheTable) {
    // With own mask 4, the fourth arrival fills every position and brings the start message and a
    // lobby minimize.
    SeatFour(4);
    EXPECT_EQ(table().playerCount, 4);
    EXPECT_TRUE(table().tablePrepared);
    EXPECT_EQ(Lines(0), QStringList{QString::fromUtf8("游戏将在15秒内开始")});
    EXPECT_GE(fake.lobby.Minimizes(), 1);
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(Main("Nid", p).caption().isEmpty()) << p;
}

TEST_F(Seating, ThreeReadyMarksPrepareTheTable) {
    SeatFour(1);
    table().tablePrepared = false;
    Ready("p1");
    Ready("p2");
    EXPECT_FALSE(table().tablePrepared);
    // An account that is not seated does not count toward the three.
    Ready("nobody");
    EXPECT_FALSE(table().tablePrepared);
    Ready("p3");
    EXPECT_TRUE(table().tablePrepared);
    // p3 sits at mask 8, position 3 from my own mask 1.
    EXPECT_TRUE(Main("OK", 3).visible());
}

TEST_F(Seating, AReadyFrameOfAnotherKindStillChecksTheMarks) {
    SeatFour(1, true);
    table().tablePrepared = false;
    // The others arrived already ready, so even a flag of 0 triggers the check and prepares the
    // table.
    Ready("p1", 0);
    EXPECT_TRUE(table().tablePrepared);
}

TEST_F(Seating, AssignsDistinctVoicesOnTheThirdArrival) {
    // The fixed seed makes the voice choice repeatable.
    fake.random.Reseed(1);
    PlayerFrame a, b, c;
    a.account = "a";
    b.account = "b";
    c.account = "c";
    a.seat = 1;
    b.seat = 2;
    c.seat = 4;
    Seat(a);
    Seat(b);
    // With two players there are still no voices; they are assigned only when the third arrives.
    EXPECT_TRUE(table().seatVoice[0].isEmpty());
    Seat(c);
    QSet<QString> voices;
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(table().players[p].voiceSet, "27");
        voices.insert(table().players[p].voiceNumber);
        EXPECT_EQ(table().players[p].voiceKind, 3);
    }
    // Three distinct numbers show that no two players share a voice within set 27.
    EXPECT_EQ(voices.size(), 3);
    EXPECT_FALSE(table().buttonLocked[5]);
}

TEST_F(Seating, ASecondTableAfterAResetFillsUpAgain) {
    SeatFour(1, true);
    // Lobby message 1024 clears the players and their ready marks.
    fake.lobby.Send(1024);  // leave: the table is reset
    EXPECT_EQ(table().playerCount, 0);
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(Main("OK", p).visible()) << p;
    fake.lobby.Send(22);
    fake.loop.Advance(250);
    AnswerLogin();
    // The flag is cleared by hand, so only the second table's arrivals can set it again.
    table().tablePrepared = false;
    SeatFour(2);
    EXPECT_EQ(table().playerCount, 4);
    EXPECT_TRUE(table().tablePrepared);
}

}  // namespace
}  // namespace kestra::test
