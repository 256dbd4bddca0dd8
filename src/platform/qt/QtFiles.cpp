/*
 * Reads and writes files named relative to a folder. The public constructor serves the program
 * folder and builds a second, owned instance for the client's state folder, which State() hands
 * out. The owned instance clears leftover client folders when made and removes its own folder when
 * destroyed. An empty folder makes Path empty, so every operation on it fails.
 */
#include "platform/qt/QtFiles.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

namespace kestra::platform::qt {

namespace {

constexpr const char* kClientsFolder = "clients";

// The folders of clients that no longer run (a crash or a kill leaves them), and one of an
// earlier client that had our process id: what is in them belongs to no running table.
void RemoveLeftFolders(const QDir& clients) {
    const qint64 self = QCoreApplication::applicationPid();
    for (const QString& name : clients.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || pid <= 0) continue;
        // Signal 0 only probes the process; ESRCH means no process has that id, while a process of
        // another user keeps its folder.
        const bool gone = kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (pid == self || gone) QDir(clients.filePath(name)).removeRecursively();
    }
}

}  // namespace

QtFiles::QtFiles(QString folder, QString stateFolder)
    : folder_(std::move(folder)), state_(new QtFiles(std::move(stateFolder))) {}

QtFiles::QtFiles(QString ownFolder) : folder_(std::move(ownFolder)), own_(true) {
    // The parent of the own folder is the clients folder: for .../clients/4242 it is .../clients,
    // whose numbered folders are checked.
    if (!folder_.isEmpty()) RemoveLeftFolders(QDir(QFileInfo(folder_).path()));
}

QtFiles::~QtFiles() {
    if (own_ && !folder_.isEmpty()) QDir(folder_).removeRecursively();
}

bool QtFiles::Exists(const QString& relative) const {
    return QFile::exists(Path(relative));
}

bool QtFiles::Remove(const QString& relative) {
    return QFile::remove(Path(relative));
}

std::optional<QByteArray> QtFiles::Read(const QString& relative) const {
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool QtFiles::Write(const QString& relative, const QByteArray& bytes) {
    const QString path = Path(relative);
    if (path.isEmpty()) return false;
    if (own_) QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file.
    return file.commit();
}

QString ClientStateFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    const auto location = QStandardPaths::StateLocation;
#else
    const auto location = QStandardPaths::AppLocalDataLocation;
#endif
    const QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty()) return {};
    return base + QLatin1Char('/') + QLatin1String(kClientsFolder) + QLatin1Char('/') +
           QString::number(QCoreApplication::applicationPid());
}

}  // namespace kestra::platform::qt
