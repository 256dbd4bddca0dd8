// Whatever the server sends, the client neither crashes nor stalls.

#include <random>

#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

// Empty fixture; each test gets a fresh client from ClientFixture.
class ServerBytes : public ClientFixture {};

TEST_F(ServerBytes, AnUnknownCommandOnlyTakesTheTokenAndShowsTheCommonControls) {
    LogIn();
    // Hides every AnNiu button 0..8 and disables Lbchat first, so the checks below can show that
    // an unknown command brings back the common controls.
    for (int k = 0; k <= 8; ++k) Main("AnNiu", k).SetVisible(false);
    Main("Lbchat").SetEnabled(false);
    // Snapshot of chat line list 0, so the test can show that unknown commands add no text.
    const QStringList lines = Lines(0);
    // Three unknown codes: the lowest, one in the low range, and the highest a byte can hold.
    for (int code : {0, 5, 255}) {
        // ServerFrame places the token bytes 1 and 2; the check at the end expects the client to
        // echo exactly these.
        net::Packet frame = ServerFrame(static_cast<std::uint8_t>(code), 1, 2);
        // Bytes 4..259 are filled with 0xFF, leaving the command byte at index 3 and the token at
        // 260 and 261 untouched, so the payload cannot make an unknown command do anything.
        for (std::size_t i = 4; i < 260; ++i) frame[i] = 0xFF;
        fake.socket.InjectFrame(frame);
        // 100 ms of loop time per frame lets the pump read and dispatch it before the next one
        // arrives.
        fake.loop.Advance(100);
    }
    for (int k = 0; k <= 8; ++k) EXPECT_TRUE(Main("AnNiu", k).visible()) << k;
    EXPECT_TRUE(Main("Lbchat").enabled());
    EXPECT_EQ(Lines(0), lines);
    EXPECT_EQ(transport().echoToken, (std::array<std::uint8_t, 2>{1, 2}));
    EXPECT_EQ(fake.socket.Frames().size(), 1u);  // nothing answered: only the login
    EXPECT_FALSE(fake.app.Ended());
}

// The three client states the random stream is fed into: login sent but not answered, login
// accepted, and a hand under way.
enum class TableAt { AwaitingAnswer, Accepted, InAHand };

// The eight commands that drive a hand or a departure; the random test turns these into code 0 so
// that they cannot flood the receive ring.
bool IsHandCommand(std::uint8_t code) {
    return code == net::cmd::kHandStart || code == net::cmd::kStake ||
           code == net::cmd::kHandResult || code == net::cmd::kBankDecision ||
           code == net::cmd::kSettlement || code == net::cmd::kLeaveOrContinue ||
           code == net::cmd::kPlayerLeft || code == net::cmd::kExitNotice;
}

// Parameterised by TableAt, so the same random stream test runs once for each client state.
class RandomServerBytes : public ClientFixture, public ::testing::WithParamInterface<TableAt> {};

TEST_P(RandomServerBytes, AreAllHandledInRandomPieces) {
    StartAndLogIn();
    // Only the AwaitingAnswer case leaves the login unanswered; the other two accept it first.
    if (GetParam() != TableAt::AwaitingAnswer) AnswerLogin();
    // InAHand only sets the flag, so commands are dispatched as if a hand were running.
    if (GetParam() == TableAt::InAHand) table().inGame = true;
    // Adding the state to a fixed seed gives each instantiation its own stream, and a failure
    // replays the same way every time.
    std::mt19937 rng(20261212u + static_cast<unsigned>(GetParam()));
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray stream;
    net::Packet last;
    for (int n = 0; n < 2000; ++n) {
        net::Packet frame;
        // Every byte is random, including the command code at index 3.
        for (auto& b : frame.bytes) b = static_cast<std::uint8_t>(byte(rng));
        // Answers that end the program are covered elsewhere; here every answer accepts.
        if (frame.code() == net::cmd::kLogin || frame.code() == net::cmd::kReconnectAnswer)
            frame[15] = 1;
        // The hand's commands and the departures hold the table for seconds (pauses, deals,
        // coin flights), so a flood of them fills the receive ring, which ends the program by
        // design; they are fed at the pace of a real server below.
        if (IsHandCommand(frame.code())) frame[3] = 0;
        // The last frame is forced to code 0, an unknown command, which only takes the token; this
        // makes the final echoToken check depend only on last[260] and last[261].
        if (n == 1999) frame[3] = 0;
        // The whole stream is built before any of it is injected, so frame edges fall anywhere in
        // the pieces below.
        stream += Wire(frame);
        last = frame;
    }
    // Pieces of 1 to 400 bytes split frames across reads and also join several frames in one read.
    std::uniform_int_distribution<int> piece(1, 400);
    // Gaps of 100 to 200 ms between pieces, roughly the pace of a real server.
    std::uniform_int_distribution<int> gap(100, 200);
    for (qsizetype at = 0; at < stream.size();) {
        // The last piece is cut short to the bytes that remain.
        const qsizetype size = std::min<qsizetype>(piece(rng), stream.size() - at);
        fake.socket.Inject(stream.mid(at, size));
        at += size;
        fake.loop.Advance(gap(rng));
        // ASSERT stops at the first piece after which the program has ended; the byte offset shows
        // where.
        ASSERT_FALSE(fake.app.Ended()) << "at byte " << at;
    }
    // Another 10 s (200 × 50 ms) of loop time after the last byte, so anything still buffered can
    // be dispatched.
    fake.loop.Advance(200 * 50);
    // An empty ring means every byte sent was consumed and none was left stuck.
    EXPECT_EQ(transport().recvRing.Fill(), 0);
    EXPECT_EQ(transport().echoToken, (std::array<std::uint8_t, 2>{last[260], last[261]}));
    EXPECT_FALSE(fake.app.Ended());
}

// The name lambda gives each instantiation a readable suffix. The final return only runs for a
// value outside the three enumerators.
INSTANTIATE_TEST_SUITE_P(States, RandomServerBytes,
                         ::testing::Values(TableAt::AwaitingAnswer, TableAt::Accepted,
                                           TableAt::InAHand),
                         [](const auto& test) {
                             switch (test.param) {
                                 case TableAt::AwaitingAnswer:
                                     return "awaiting_answer";
                                 case TableAt::Accepted:
                                     return "accepted";
                                 case TableAt::InAHand:
                                     return "in_a_hand";
                             }
                             return "unknown";
                         });

// Feeds random frames of the hand commands, one at a time and fully paced, to a logged-in client
// seated at seat 1.
TEST_F(ServerBytes, RandomHandFramesOneAtATimeNeverEndTheProgram) {
    LogIn();
    table().SetMySeat(1);
    std::mt19937 rng(20261213u);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::uint8_t codes[] = {net::cmd::kHandStart,  net::cmd::kStake,
                                  net::cmd::kHandResult, net::cmd::kBankDecision,
                                  net::cmd::kSettlement, net::cmd::kLeaveOrContinue,
                                  net::cmd::kPlayerLeft, net::cmd::kExitNotice};
    // 400 frames, so each of the eight codes is sent 50 times.
    for (int n = 0; n < 400; ++n) {
        net::Packet frame;
        for (auto& b : frame.bytes) b = static_cast<std::uint8_t>(byte(rng));
        // The command byte cycles through the codes in order: n % 8 picks one.
        frame[3] = codes[n % 8];
        // Removing the local player ends the program and a coin shortage closes the table, by
        // design (tested on their own); here the others leave, and the table goes on.
        if (frame[3] == net::cmd::kLeaveOrContinue) {
            // For kLeaveOrContinue these two bytes are fixed, so the frame always describes the
            // case named in the comment above.
            frame[6] |= 1;
            frame[15] = 1;
        }
        // Every third frame gets a hand number from 0 to 5; for example, n = 9 gives 3. The other
        // frames keep a random value there.
        if (n % 3 == 0) frame[28] = static_cast<std::uint8_t>(n % 6);  // hand numbers in range
        fake.socket.InjectFrame(frame);
        // 40 s of loop time per frame lets pauses, deals and coin flights run to completion before
        // the next frame.
        fake.loop.Advance(40000);
        ASSERT_FALSE(fake.app.Ended()) << "frame " << n;
        // The pile is bounded and the wall keeps its forty tiles.
        EXPECT_LE(table().coinSprites, 100 + 201);
        // No tile control exists at index 40 or -1, so the wall's tiles stay at indices 0..39.
        ASSERT_EQ(client->scene().main().Find("back_kst", 40), nullptr);
        ASSERT_EQ(client->scene().main().Find("back_kst", -1), nullptr);
    }
}

// Each login or reconnect answer must end the program for every result except 1, and only result 1
// may mark the login accepted.
TEST_F(ServerBytes, AnswersEndCleanlyUnlessTheyAccept) {
    for (int code : {net::cmd::kLogin, net::cmd::kReconnectAnswer}) {
        // 0..3 around the accepting value, plus the signed edges 127/128 and the top values
        // 254/255.
        for (int result : {0, 1, 2, 3, 127, 128, 254, 255}) {
            // Each case builds its own platform and client, so one case that ends the program
            // cannot affect the next.
            fakes::FakePlatform other;
            // A lobby window is present, so the client finds a lobby when it loads.
            other.lobby.windows = {QStringLiteral("Morrow山庄")};
            platform::Platform otherBundle = other.bundle();
            services::NullSound silent;
            client::Client c(otherBundle, silent);
            platform::Guard([&] { c.Load(LaunchLine()); });
            // 250 ms lets the client finish loading and send its login before the answer arrives.
            other.loop.Advance(250);
            net::Packet answer = ServerFrame(static_cast<std::uint8_t>(code));
            answer[15] = static_cast<std::uint8_t>(result);
            // The payload after the result byte varies with the result, so the outcome cannot
            // depend on a fixed payload.
            for (std::size_t i = 16; i < 116; ++i)
                answer[i] = static_cast<std::uint8_t>(i + result);
            other.socket.InjectFrame(answer);
            other.loop.Advance(100);
            EXPECT_EQ(other.app.Ended(), result != 1) << code << "/" << result;
            EXPECT_EQ(c.table().loginAccepted, result == 1) << code << "/" << result;
        }
    }
}

}  // namespace
}  // namespace kestra::test
