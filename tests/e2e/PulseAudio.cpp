#include "PulseAudio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "Harness.h"

namespace kestra::e2e {

namespace {

// Ends a child process politely, then for sure.
void EndProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QString Tail(const QByteArray& output) {
    return QString::fromLocal8Bit(output.right(2000));
}

}  // namespace

PulseServer::~PulseServer() {
    Stop();
}

void PulseServer::Stop() {
    EndProcess(daemon_);
}

QString PulseServer::address() const {
    return QStringLiteral("unix:") + runtime_ + QStringLiteral("/pulse/native");
}

QProcessEnvironment PulseServer::ClientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), address());
    // The daemon takes anyone on its socket; the cookie file only keeps libpulse away from
    // the user's home.
    env.insert(QStringLiteral("PULSE_COOKIE"), dir_.filePath(QStringLiteral("cookie")));
    return env;
}

bool PulseServer::Start() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        error_ = QStringLiteral(
            "pulseaudio is not installed (scripts/install-deps installs the pulseaudio package)");
        return false;
    }
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty()) {
        error_ = QStringLiteral("pactl is not installed (package pulseaudio-utils)");
        return false;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the daemon");
        return false;
    }
    // A runtime folder of its own (mode 0700, as libpulse insists) and a home for its state,
    // so that nothing of the user's own sound setup is touched or used.
    runtime_ = dir_.filePath(QStringLiteral("run"));
    const QString home = dir_.filePath(QStringLiteral("home"));
    QDir().mkpath(runtime_);
    QDir().mkpath(home);
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH",
                             "PULSE_CONFIG_PATH", "PULSE_COOKIE", "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    daemon_.setProcessEnvironment(env);
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // -n: no default script, only the two modules; a daemon that never leaves by itself.
    // As root it warns that it is meant for --system, and runs all the same.
    daemon_.start(program,
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--system=false"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--load=module-null-sink sink_name=null"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")});
    if (!daemon_.waitForStarted(10000)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + daemon_.errorString();
        return false;
    }

    // Ready once a client gets an answer on its socket.
    const QString socket = runtime_ + QStringLiteral("/pulse/native");
    QProcess probe;
    probe.setProcessEnvironment(ClientEnvironment());
    const bool ready = WaitFor(
        [&] {
            output_ += daemon_.readAll();
            if (daemon_.state() == QProcess::NotRunning) return true;
            if (!QFileInfo::exists(socket)) return false;
            if (probe.state() != QProcess::NotRunning) {
                probe.kill();
                probe.waitForFinished(5000);
            }
            probe.start(pactl, {QStringLiteral("info")});
            return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit &&
                   probe.exitCode() == 0;
        },
        15000);
    output_ += daemon_.readAll();
    if (daemon_.state() == QProcess::NotRunning) {
        error_ = QStringLiteral("pulseaudio ended at start-up: ") + Tail(output_);
        return false;
    }
    if (!ready) {
        error_ = QStringLiteral("pulseaudio does not answer on ") + socket + ": " + Tail(output_);
        Stop();
        return false;
    }
    return true;
}

SinkRecorder::~SinkRecorder() {
    Stop();
}

void SinkRecorder::Stop() {
    EndProcess(process_);
}

bool SinkRecorder::Start(const PulseServer& server) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("parec is not installed (package pulseaudio-utils)");
        return false;
    }
    process_.setProcessEnvironment(server.ClientEnvironment());
    // A short latency so that what was recorded by a moment is in hand soon after it.
    process_.start(program,
                   {QStringLiteral("-d"), QStringLiteral("null.monitor"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate_),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("parec did not start: ") + process_.errorString();
        return false;
    }
    // The monitor delivers (silence included) about a second after the recorder starts.
    const bool flowing = WaitFor(
        [&] {
            return Count() >= static_cast<std::size_t>(rate_ / 10) ||
                   process_.state() == QProcess::NotRunning;
        },
        15000);
    if (!flowing || process_.state() == QProcess::NotRunning) {
        error_ = QStringLiteral("parec delivers nothing: ") + Tail(process_.readAllStandardError());
        Stop();
        return false;
    }
    return true;
}

const std::vector<std::int16_t>& SinkRecorder::Samples() {
    partial_ += process_.readAllStandardOutput();
    const qsizetype whole = partial_.size() / 2 * 2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(partial_.constData());
    for (qsizetype i = 0; i < whole; i += 2)
        samples_.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    partial_.remove(0, whole);
    return samples_;
}

bool SinkRecorder::RecordFor(double seconds) {
    const std::size_t target = Count() + static_cast<std::size_t>(seconds * rate_);
    return WaitFor([&] { return Count() >= target; }, static_cast<int>(seconds * 1000) + 15000);
}

}  // namespace kestra::e2e
