// The real client's sound, heard. A private PulseAudio daemon with a null sink takes what the
// client plays, and a recorder of the sink's monitor keeps it: the background tune loops from
// start-up, and a stake reported by the server flies coins whose sound takes the tune's place.
// With no sound server at all the client plays a hand as usual, silently.

#include <gtest/gtest.h>
#include <signal.h>

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>
#include <sstream>

#include "AudioSignal.h"
#include "Harness.h"
#include "PulseAudio.h"
#include "ServerLog.h"
#include "ServerProcess.h"

namespace kestra::e2e {
namespace {

// A file of the client's dist tree, beside its program folder.
QString DistFile(const QString& relative) {
    return QFileInfo(QStringLiteral(KESTRA_CLIENT_BINARY)).absolutePath() + QStringLiteral("/../") +
           relative;
}

// The sound variables of `env` for the clients the harness starts (it passes on this
// process's environment); the old values come back when the test ends.
class SoundEnvironment {
public:
    explicit SoundEnvironment(const QProcessEnvironment& env) {
        for (const char* name : {"PULSE_SERVER", "PULSE_COOKIE"}) {
            old_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, env.value(QString::fromLatin1(name)).toLocal8Bit());
        }
    }
    ~SoundEnvironment() {
        for (const auto& v : old_) {
            if (v.set)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> old_;
};

// How many audio outputs Qt Multimedia finds in `env`, as the client's device would; -1 if
// the probe does not run.
int AudioOutputs(const QProcessEnvironment& env) {
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(KESTRA_AUDIO_PROBE_BINARY), {});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        probe.kill();
        probe.waitForFinished(5000);
        return -1;
    }
    bool number = false;
    const int count = probe.readAllStandardOutput().split('\n').value(0).toInt(&number);
    return number ? count : -1;
}

// The server's report of a stake of `amount` units by the seat of `seatMask`.
net::Packet StakeReport(std::uint8_t seatMask, std::uint32_t amount) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kStake, seatMask);
    p[8] = 2;  // the report, not the opening
    p[9] = 2;  // an amount, not the whole bank
    p.PutBigEndian(12, 4, amount);
    return p;
}

std::string Levels(const std::vector<double>& levels) {
    std::ostringstream out;
    for (double l : levels) out << static_cast<int>(l) << ' ';
    return out.str();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(AudioE2E, TheTuneLoopsFromStartUpAndAStakesCoinsReplaceIt) {
    const std::optional<Wav> tune = ReadWav(DistFile("common/music/majiang.wav"));
    const std::optional<Wav> coin = ReadWav(DistFile("common/dhg/coin_move.wav"));
    ASSERT_TRUE(tune && coin) << "the dist tree's sounds are missing";
    ASSERT_EQ(tune->rate, coin->rate);
    const int rate = coin->rate;
    const std::size_t window = static_cast<std::size_t>(rate / 10);  // 100 ms

    PulseServer pulse;
    ASSERT_TRUE(pulse.Start()) << pulse.error().toStdString();
    ASSERT_GE(AudioOutputs(pulse.ClientEnvironment()), 1) << "Qt sees no output on the daemon";
    // The recorder first: it delivers only about a second after it starts.
    SinkRecorder recorder(rate);
    ASSERT_TRUE(recorder.Start(pulse)) << recorder.error().toStdString();
    ASSERT_TRUE(recorder.RecordFor(0.3));
    const double quiet = Rms(recorder.Samples(), recorder.Count() - window * 3, window * 3);
    EXPECT_LT(quiet, 1.0) << "the null sink is silent before the client plays";

    SoundEnvironment sound(pulse.ClientEnvironment());
    Harness h;
    ASSERT_NE(h.port, 0);
    ClientProcess client;
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-audio"), client.process);
    QTcpSocket* peer = h.AcceptClient(20000);
    ASSERT_NE(peer, nullptr) << "the client never connected";
    ASSERT_TRUE(h.ReadFrame(peer, 10000).has_value()) << "no login frame";
    net::Packet answer = net::Packet::Command(net::cmd::kLogin);
    answer[11] = 10;
    answer[15] = 1;
    h.SendFrame(peer, answer);

    // The tune: once it is heard, two seconds of it, loud throughout but for the quiet
    // close of each loop, and matching the tune's own samples.
    const bool heard = WaitFor(
        [&] {
            const std::size_t n = recorder.Count();
            return n >= window && Rms(recorder.Samples(), n - window, window) > 500;
        },
        15000);
    ASSERT_TRUE(heard) << "nothing heard from the client within 15 s of its login";
    ASSERT_TRUE(recorder.RecordFor(2.0));
    const std::size_t beforeStake = recorder.Count();
    const std::size_t tuneFrom = beforeStake - 2 * static_cast<std::size_t>(rate);
    const std::vector<std::int16_t>& rec = recorder.Samples();
    const std::vector<double> tuneLevels = WindowLevels(rec, tuneFrom, beforeStake, window);
    const auto loud =
        std::count_if(tuneLevels.begin(), tuneLevels.end(), [](double l) { return l > 300; });
    EXPECT_GT(Median(tuneLevels), 1000) << Levels(tuneLevels);
    EXPECT_GE(loud * 10, static_cast<long>(tuneLevels.size()) * 8) << Levels(tuneLevels);
    // The middle second of it lies somewhere in the tune (looped once, for a second that
    // spans the loop's end).
    std::vector<std::int16_t> looped = tune->samples;
    looped.insert(looped.end(), tune->samples.begin(), tune->samples.begin() + rate);
    const std::vector<std::int16_t> heardSecond(
        rec.begin() + static_cast<long>(tuneFrom) + rate / 2,
        rec.begin() + static_cast<long>(tuneFrom) + rate / 2 + rate);
    const Match tuneMatch = BestMatch(looped, 0, looped.size(), heardSecond);
    EXPECT_GT(tuneMatch.score, 0.8) << "what plays is not the tune";
    // The coin sound is nowhere in it yet: the measure tells the two apart.
    const Match coinInTune = BestMatch(rec, tuneFrom, beforeStake, coin->samples);
    EXPECT_LT(coinInTune.score, 0.3);

    // Another player's stake of three units: its coins fly, each starting the coin sound,
    // which ends the tune (the device holds one sound at a time) and plays once through.
    // It is heard only seconds after the frame (more under load): record until the coin and
    // half a second after it are in.
    h.SendFrame(peer, StakeReport(2, 3));
    Match coinMatch;
    std::size_t end = beforeStake;
    const std::size_t coinLength = coin->samples.size();
    // A client built with ThreadSanitizer runs several times slower: its run gives it longer
    // (KESTRA_E2E_SLOWDOWN, a whole factor).
    const std::size_t slowdown = std::max(1, qEnvironmentVariableIntValue("KESTRA_E2E_SLOWDOWN"));
    const std::size_t enough = beforeStake + 12 * slowdown * static_cast<std::size_t>(rate);
    while (end < enough) {
        ASSERT_TRUE(recorder.RecordFor(0.5));
        end = recorder.Count();
        coinMatch = BestMatch(recorder.Samples(), beforeStake, end, coin->samples);
        if (coinMatch.score > 0.6 && coinMatch.offset + coinLength + 6 * window <= end) break;
    }
    EXPECT_GT(coinMatch.score, 0.6)
        << "no coin sound within " << 12 * slowdown << " s of the stake";
    const std::size_t afterCoin = coinMatch.offset + coinLength + window;
    ASSERT_LT(afterCoin + 4 * window, end) << "the coin came too late to hear what follows";
    const std::vector<double> after = WindowLevels(recorder.Samples(), afterCoin, end, window);
    EXPECT_LT(*std::max_element(after.begin(), after.end()), 30)
        << "the tune goes on after the coin: " << Levels(after);

    std::cout << "levels of the tune (RMS per 100 ms): " << Levels(tuneLevels) << "\n"
              << "tune match " << tuneMatch.score << ", coin match before the stake "
              << coinInTune.score << ", coin match after it " << coinMatch.score << " at "
              << double(coinMatch.offset - beforeStake) / rate << " s, coin level "
              << Rms(recorder.Samples(), coinMatch.offset, window) << ", level after the coin "
              << Levels(after) << std::endl;
    EXPECT_EQ(client.process.state(), QProcess::Running);
}

TEST(AudioE2E, WithoutASoundServerTheClientPlaysAHandSilently) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    // A server address where nothing listens, and Qt finds no output there.
    QTemporaryDir nowhere;
    ASSERT_TRUE(nowhere.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("pulse/native")));
    env.insert(QStringLiteral("PULSE_COOKIE"), nowhere.filePath(QStringLiteral("cookie")));
    ASSERT_EQ(AudioOutputs(env), 0) << "an audio output without a sound server";
    SoundEnvironment sound(env);

    Harness h;
    const QString accounts = h.WriteAliceAccount();
    ASSERT_FALSE(accounts.isEmpty());
    // One hand: the bot at seat 1 banks, the pool and the bots' stakes fly coins, and alice
    // stakes when her countdown runs out. The server waits a minute for her answers, so each
    // answer in the log is her client's own.
    const QString log = h.dir.filePath("frames.log");
    ServerProcess server;
    ASSERT_TRUE(server.Start({"--accounts",
                              accounts,
                              "--deal-key",
                              "7",
                              "--first-bank-seat",
                              "1",
                              "--hands-per-game",
                              "1",
                              "--ready-wait",
                              "1000",
                              "--start-delay",
                              "0",
                              "--hand-pause",
                              "0",
                              "--bot-delay",
                              "0",
                              "--stake-wait",
                              "60000",
                              "--decision-wait",
                              "60000",
                              "--continue-wait",
                              "60000",
                              "--log",
                              log}));

    ClientProcess client;
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-mute", server.port), client.process);
    const bool played = WaitFor(
        [&] {
            const QStringList frames = ServerFrames(log);
            const int stake = IndexOf(frames, "<- 2 stake seat=1 kind=2 amount=1");
            return stake >= 0 && IndexOf(frames, "-> 9 settlement", stake) >= 0;
        },
        60000);
    const QStringList frames = ServerFrames(log);
    ASSERT_TRUE(played) << frames.join('\n').toStdString();
    EXPECT_GE(IndexOf(frames, "-> 18 login-answer result=1"), 0);
    const int opens = IndexOf(frames, "-> 2 staking-opens");
    ASSERT_GE(opens, 0);
    EXPECT_LT(opens, IndexOf(frames, "<- 2 stake seat=1 kind=2 amount=1"));
    EXPECT_GE(IndexOf(frames, "-> 2 stake-report seat=1 amount=1"), 0);

    // Still answering, then it ends as if its window were closed.
    EXPECT_TRUE(h.DumpScene(client.process).has_value()) << "the client does not answer";
    ASSERT_EQ(client.process.state(), QProcess::Running);
    kill(static_cast<pid_t>(client.process.processId()), SIGTERM);
    ASSERT_TRUE(client.process.waitForFinished(15000)) << "the client does not end";
    EXPECT_EQ(client.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.process.exitCode(), 0);
}

}  // namespace
}  // namespace kestra::e2e
