/*
 * Picks the link folder from the environment and creates it with owner-only rights. The folder is
 * accepted only when it is a directory owned by this user that grants nothing to group or others.
 */
#include "platform/qt/LinkFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

namespace kestra::platform::qt {

namespace {

QString DefaultFolder() {
    const QByteArray own = qgetenv("KESTRA_LINK_DIR");
    if (!own.isEmpty()) return QString::fromLocal8Bit(own);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QString::fromLocal8Bit(runtime) + "/kestra-link";
    return QStringLiteral("/tmp/kestra-link-%1").arg(getuid());
}

}  // namespace

bool IsPrivateFolder(const QString& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link at the path is not a directory and fails the
    // check.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

std::optional<QString> LinkFolder() {
    const QString path = DefaultFolder();
    const QByteArray native = QFile::encodeName(path);
    // An existing folder passes here and is left to the check below, because mkdir does not change
    // its mode.
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateFolder(path)) return std::nullopt;
    return path;
}

}  // namespace kestra::platform::qt
