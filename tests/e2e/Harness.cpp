/*
 * Runs the real client binary as a child process and talks to it over three channels: a loopback
 * TCP server for fixed-size game frames, a lobby link bound under kLobbyTitle in a private link
 * folder, and files in the temporary folder (scene dump, its picture, dialog log). The constructor
 * prepares the folder, the link variable, the lobby binding and the listening port before any
 * client starts. StartClient then hands the same paths to the child through its environment. Every
 * blocking call here goes through WaitFor, so socket reads and lobby messages are delivered while
 * a test waits.
 */
#include "Harness.h"

#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <algorithm>

namespace kestra::e2e {

// Tests done() before the clock, so a condition that already holds returns true even with a zero
// timeout. Between tests it runs Qt events for up to 20 ms and sleeps 5 ms. A done() that always
// returns false therefore works as a pause that still delivers events.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
        usleep(5000);
    }
    return true;
}

Harness::Harness() {
    linkDir_ = dir.path() + "/link";
    QDir().mkpath(linkDir_);
    // Mode 0700 restricts the link folder to the current user.
    chmod(QFile::encodeName(linkDir_).constData(), 0700);
    dumpPath_ = dir.path() + "/scene.json";
    dialogPath_ = dir.path() + "/dialogs.jsonl";
    // The lobby of this test lives in the same private folder as the client it starts.
    oldLinkDir_ = qgetenv("KESTRA_LINK_DIR");
    qputenv("KESTRA_LINK_DIR", linkDir_.toLocal8Bit());
    // Every message the client posts to this lobby is appended to lobbyMessages, which Posted
    // searches.
    lobby_ = std::make_unique<platform::qt::UnixLobbyLink>(app_);
    lobby_->Bind(QString::fromUtf8(kLobbyTitle),
                 [this](const platform::LobbyMessage& m) { lobbyMessages.push_back(m); });
    // The client takes ports up to 32767: stay below the system's ephemeral range.
    for (int attempt = 0; attempt < 200 && !port; ++attempt) {
        // bounded(12000) yields 20000 to 31999. After 200 failed tries port stays 0, which tests
        // check before starting a client.
        const int candidate = 20000 + QRandomGenerator::global()->bounded(12000);
        if (server_.listen(QHostAddress::LocalHost, static_cast<quint16>(candidate)))
            port = candidate;
    }
}

Harness::~Harness() {
    // CloseLobby may already have released the lobby; resetting an empty pointer does nothing.
    lobby_.reset();
    if (oldLinkDir_.isEmpty())
        qunsetenv("KESTRA_LINK_DIR");
    else
        qputenv("KESTRA_LINK_DIR", oldLinkDir_);
}

QString Harness::LaunchLine(const QString& account, const QString& credential,
                            const QString& caption) const {
    return LaunchLine(account, credential, caption, port);
}

QString Harness::LaunchLine(const QString& account, const QString& credential,
                            const QString& caption, int serverPort) const {
    return QStringLiteral("%1$%2$127.0.0.1$%3$东厅8号桌$0$$0$$$1$%4$%5$")
        .arg(account, credential)
        .arg(serverPort)
        .arg(QString::fromUtf8(kLobbyTitle), caption);
}

void Harness::SetScreen(int width, int height) {
    const QString path = dir.path() + QStringLiteral("/screen-%1x%2.json").arg(width).arg(height);
    QFile file(path);
    // If the file cannot be written, platform_ is left as it was.
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
        "height": %2, "dpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    platform_ = QStringLiteral("offscreen:configfile=") + path;
}

void Harness::UseDisplay(const QString& display) {
    platform_ = QStringLiteral("xcb");
    display_ = display;
}

void Harness::StartClient(const QString& line, QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform_);
    // DISPLAY is only overridden after UseDisplay. The XDG folders point into the temporary folder
    // so that ClientStateFolder can find the client's files.
    if (!display_.isEmpty()) env.insert("DISPLAY", display_);
    env.insert("KESTRA_LINK_DIR", linkDir_);
    env.insert("KESTRA_SCENE_DUMP", dumpPath_);
    env.insert("KESTRA_DIALOG_LOG", dialogPath_);
    env.insert("XDG_DATA_HOME", dir.path() + "/data");
    env.insert("XDG_STATE_HOME", dir.path() + "/state");
    process.setProcessEnvironment(env);
    // The client's standard error goes to the test's; its standard output stays readable from the
    // process.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(KESTRA_CLIENT_BINARY), {line});
    process.waitForStarted(10000);
}

bool Harness::InstanceLockFree() const {
    QLockFile lock(linkDir_ + "/kestra.lock");
    // A zero stale time and a zero wait make the check return at once. The lock, if taken, is
    // released when lock goes out of scope.
    lock.setStaleLockTime(0);
    return lock.tryLock(0);
}

QString Harness::ClientStateFolder(const QProcess& process) const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    const QString base = dir.path() + "/state/kestra";
#else
    const QString base = dir.path() + "/data/kestra";
#endif
    return base + "/clients/" + QString::number(process.processId());
}

QTcpSocket* Harness::AcceptClient(int timeoutMs) {
    if (!WaitFor([&] { return server_.hasPendingConnections(); }, timeoutMs)) return nullptr;
    return server_.nextPendingConnection();
}

std::optional<net::Packet> Harness::ReadFrame(QTcpSocket* socket, int timeoutMs) {
    // pending_ keeps any bytes beyond one frame for the next call, and it is shared by every
    // socket passed in.
    const auto size = static_cast<qsizetype>(net::kFrameSize);
    const bool got = WaitFor(
        [&] {
            pending_ += socket->readAll();
            return pending_.size() >= size;
        },
        timeoutMs);
    if (!got) return std::nullopt;
    net::Packet frame;
    std::copy_n(pending_.constData(), net::kFrameSize, frame.bytes.begin());
    pending_.remove(0, size);
    return frame;
}

void Harness::SendFrame(QTcpSocket* socket, const net::Packet& frame) {
    socket->write(reinterpret_cast<const char*>(frame.data()), net::kFrameSize);
    socket->flush();
}

std::optional<QJsonObject> Harness::DumpScene(QProcess& process) {
    // Old files are removed first, so the wait below only sees a dump written after this signal.
    QFile::remove(dumpPath_);
    QFile::remove(dumpPath_ + ".png");
    kill(static_cast<pid_t>(process.processId()), SIGUSR1);
    if (!WaitFor([&] { return QFile::exists(dumpPath_); }, 10000)) return std::nullopt;
    QFile file(dumpPath_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool Harness::PostToClient(const QString& caption, std::uint32_t message) {
    return lobby_->Post(caption, {message, 0, 0});
}

bool Harness::Posted(std::uint32_t message, std::uint32_t wParam) const {
    return std::any_of(lobbyMessages.begin(), lobbyMessages.end(),
                       [&](const auto& m) { return m.message == message && m.wParam == wParam; });
}

QString Harness::WriteAliceAccount() const {
    QFile accounts(dir.filePath(QStringLiteral("accounts.txt")));
    if (!accounts.open(QIODevice::WriteOnly)) return {};
    accounts.write("alice s3cret 150000 0 w3 小李\n");
    return accounts.fileName();
}

bool Harness::SaveTablePicture(const QString& name) const {
    // The picture is written after the data; it is whole once its closing chunk is there.
    const QString picture = dumpPath_ + ".png";
    const QByteArray closingChunk = QByteArray::fromHex("49454e44ae426082");
    const auto whole = [&] {
        QFile file(picture);
        return file.open(QIODevice::ReadOnly) && file.readAll().endsWith(closingChunk);
    };
    if (!WaitFor(whole, 10000)) return false;
    const QString shots = QStringLiteral(KESTRA_SHOTS_DIR);
    QDir().mkpath(shots);
    const QString target = shots + "/" + name;
    // QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    return QFile::copy(picture, target);
}

std::vector<QJsonObject> Harness::DialogLog() const {
    std::vector<QJsonObject> lines;
    QFile file(dialogPath_);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    // Blank lines are skipped, and each remaining line is parsed as its own JSON object.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

}  // namespace kestra::e2e
