// The script runner against a stand-in client window in a private link folder; "start" runs
// small stand-in programs.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include "LobbySession.h"
#include "PrivateLinkDir.h"
#include "ScriptRunner.h"

namespace kestra::lobby {
namespace {

// The upper limit, in milliseconds, for a whole script to finish.
constexpr int kScriptMs = 20000;

// The client's window: records what the lobby sends and answers as told.
class StandInClient {
public:
    // Receives under the client's caption and posts to the lobby's title.
    StandInClient(const QString& caption, const QString& lobby) : lobby_(lobby) {
        link_.Bind(caption, [this](const platform::LobbyMessage& m) {
            received.push_back(m.message);
            // The message is recorded first; answer then runs during receipt and may post a reply
            // back to the lobby.
            if (answer) answer(m, *this);
        });
    }
    void Post(const platform::LobbyMessage& message) { link_.Post(lobby_, message); }

    std::function<void(const platform::LobbyMessage&, StandInClient&)> answer;
    std::vector<std::uint32_t> received;

private:
    QString lobby_;
    // Its own app and link make it a separate end from the session; app_ is declared before link_
    // because link_ is built from it.
    platform::qt::QtApp app_;
    platform::qt::UnixLobbyLink link_{app_};
};

// The caption and title match the StandInClient built in the fixture, so sends and posts reach
// each other.
LobbySettings TestLobby() {
    LobbySettings s;
    s.title = "Test lobby";
    s.account = "alice";
    s.credential = "s3cret";
    s.caption = "kst";
    return s;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    // The buffers must be open before the log writes to them.
    ScriptRunnerTest() {
        out.open(QIODevice::WriteOnly);
        notes.open(QIODevice::WriteOnly);
    }

    // Parses, expects a clean parse, runs the steps, waits for done, checks that finished fired
    // exactly once and returns the runner's exit code.
    int Run(const char* script) {
        ParsedScript parsed = ParseScript(QString::fromUtf8(script));
        EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
        ScriptRunner runner(session, log, std::move(parsed.steps));
        QSignalSpy finished(&runner, &ScriptRunner::finished);
        runner.Run();
        EXPECT_TRUE(QTest::qWaitFor([&] { return runner.done(); }, kScriptMs));
        EXPECT_EQ(finished.count(), 1);
        return runner.exitCode();
    }
    // Lets the stand-in's posts arrive before a script looks at them.
    void Settle(std::size_t messages) {
        // Waits until the session has recorded at least this many received messages.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.received().size() >= messages; }, 5000));
    }
    QString Out() const { return QString::fromUtf8(out.data()); }
    QString Notes() const { return QString::fromUtf8(notes.data()); }

    test::PrivateLinkDir dir;
    QBuffer out, notes;
    MessageLog log{&out, &notes};
    // An empty client path: the scripts run with this session never use start.
    LobbySession session{TestLobby(), QString(), log};
    StandInClient client{"kst", "Test lobby"};
    bool bound = session.Bind();
};

TEST_F(ScriptRunnerTest, SendsAndWaitsForTheAnswer) {
    ASSERT_TRUE(bound);
    client.answer = [](const platform::LobbyMessage& m, StandInClient& c) {
        if (m.message == 1125) c.Post({1024, 0, 0});
    };
    EXPECT_EQ(Run("send 1125; wait 1024 10; print; quit"), kScriptPassed);
    EXPECT_EQ(client.received, std::vector<std::uint32_t>{1125});
    EXPECT_TRUE(Out().contains(" 1024 0 0 not-in-hand\n"));
    EXPECT_TRUE(Out().endsWith("received: 1024\n"));
    EXPECT_TRUE(Notes().contains("sent 1125 ask-in-hand to \"kst\""));
}

// A 1024 that arrived before the script's send does not satisfy a wait placed after the send, so
// the 0.3 s wait fails.
TEST_F(ScriptRunnerTest, AWaitAfterASendIgnoresWhatCameBeforeIt) {
    ASSERT_TRUE(bound);
    client.Post({1024, 0, 0});
    Settle(1);
    EXPECT_EQ(Run("send 22; wait 1024 0.3; print"), kScriptFailed);
    EXPECT_TRUE(Notes().contains("script failed at wait 1024 0.3: nothing within 0.3 s"));
    // A failed step ends the script, so print never writes its "received:" line.
    EXPECT_FALSE(Out().contains("received:")) << "no step runs after a failed one";
}

TEST_F(ScriptRunnerTest, AWaitMatchesAnAnswerThatArrivedBeforeIt) {
    ASSERT_TRUE(bound);
    client.answer = [](const platform::LobbyMessage& m, StandInClient& c) {
        if (m.message == 1125) c.Post({1125, 0, 0});
    };
    // The reply arrives during the sleep, after the send, and the later wait still finds it.
    EXPECT_EQ(Run("send 1125; sleep 0.2; wait 1125 10"), kScriptPassed);
}

TEST_F(ScriptRunnerTest, AWaitForAWParamSkipsOtherSystemCommands) {
    ASSERT_TRUE(bound);
    client.Post({274, 61728, 0});
    client.Post({274, 61472, 0});
    Settle(2);
    // The first wait skips the restore and matches the minimise; the second wait only looks past
    // that match, so the earlier restore does not count and it fails.
    EXPECT_EQ(Run("wait 274/61472 5; print; wait 274/61728 0.2"), kScriptFailed)
        << "the restore came before the matched minimise";
    // print lists every arrival, writing a 274 as number/wParam.
    EXPECT_TRUE(Out().contains("received: 274/61728 274/61472\n"));
}

TEST_F(ScriptRunnerTest, SendingToAMissingWindowFails) {
    ASSERT_TRUE(bound);
    // The caption is changed to one that no window holds, so the send cannot reach any window.
    session.settings().mode = 1;
    session.settings().caption = "kst-elsewhere";
    EXPECT_EQ(Run("send 1125; print"), kScriptFailed);
    EXPECT_TRUE(Notes().contains("cannot reach the client's window \"kst-elsewhere\""));
    EXPECT_TRUE(client.received.empty());
}

TEST_F(ScriptRunnerTest, QuitEndsBeforeTheRemainingSteps) {
    ASSERT_TRUE(bound);
    // quit ends the script with a pass, and the send after it never runs.
    EXPECT_EQ(Run("quit; send 1125"), kScriptPassed);
    EXPECT_TRUE(client.received.empty());
}

TEST_F(ScriptRunnerTest, StartsTheClientAndSeesItEnd) {
    ASSERT_TRUE(bound);
    // A separate session whose client is /bin/true; expect-exit waits up to 10 s for it to end.
    LobbySession withClient{TestLobby(), QStringLiteral("/bin/true"), log};
    ParsedScript parsed = ParseScript("start; expect-exit 10; quit");
    ScriptRunner runner(withClient, log, std::move(parsed.steps));
    runner.Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner.done(); }, kScriptMs));
    EXPECT_EQ(runner.exitCode(), kScriptPassed);
    // The start line holds the account, the masked credential, then $-separated empty or zero
    // fields, the title and the caption.
    EXPECT_TRUE(Notes().contains("starting /bin/true alice$****$$0$$0$$0$$$0$Test lobby$kst$"));
    EXPECT_TRUE(Notes().contains("the client ended with exit code 0"));
    EXPECT_FALSE(Notes().contains("s3cret"));
}

TEST_F(ScriptRunnerTest, AClientThatDoesNotStartFailsTheScript) {
    // This client program does not exist, so start fails at once and the runner is done without
    // any waiting.
    LobbySession missing{TestLobby(), QStringLiteral("/nonexistent/kestra"), log};
    ParsedScript parsed = ParseScript("start; quit");
    ScriptRunner runner(missing, log, std::move(parsed.steps));
    runner.Run();
    EXPECT_TRUE(runner.done());
    EXPECT_EQ(runner.exitCode(), kScriptFailed);
    EXPECT_TRUE(Notes().contains("the client did not start"));
}

TEST_F(ScriptRunnerTest, ExpectingAnExitWithoutAClientFails) {
    // expect-exit with no client started fails right away.
    EXPECT_EQ(Run("expect-exit 1"), kScriptFailed);
    EXPECT_TRUE(Notes().contains("no client was started"));
}

// StopClient works synchronously: right after it returns, the client is no longer running and
// clientFinished has fired once.
TEST(LobbySession, StopsAClientThatIsStillRunning) {
    test::PrivateLinkDir dir;
    QFile sleeper(dir.File("sleeper"));
    ASSERT_TRUE(sleeper.open(QIODevice::WriteOnly));
    // exec makes sleep replace the shell, so stopping the process ends the sleep itself.
    sleeper.write("#!/bin/sh\nexec sleep 60\n");
    sleeper.close();
    // Owner read and execute permissions let QProcess run the script.
    sleeper.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    MessageLog log(nullptr, nullptr);
    LobbySession session(TestLobby(), sleeper.fileName(), log);
    QSignalSpy finished(&session, &LobbySession::clientFinished);
    ASSERT_TRUE(session.StartClient());
    EXPECT_TRUE(session.clientRunning());
    // A second start is refused while the first client is still running.
    EXPECT_FALSE(session.StartClient()) << "one client at a time";
    session.StopClient();
    EXPECT_FALSE(session.clientRunning());
    EXPECT_EQ(finished.count(), 1);
}

}  // namespace
}  // namespace kestra::lobby
