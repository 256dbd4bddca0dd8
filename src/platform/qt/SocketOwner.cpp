/*
 * Finds the process holding the Unix socket bound at a path: its inode comes from /proc/net/unix,
 * then each process's /proc/<pid>/fd links are searched for "socket:[inode]", the parent first.
 * ProcessEndWatch runs a callback once when a process ends, through a pidfd watched by a
 * QSocketNotifier.
 */
#include "platform/qt/SocketOwner.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <array>
#include <climits>
#include <cstdlib>

namespace kestra::platform::qt {

namespace {

// The inode of the socket bound at the path, from /proc/net/unix, whose lines read
// "Num RefCount Protocol Flags Type St Inode Path".
std::optional<QByteArray> SocketInode(const QByteArray& path) {
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly)) return std::nullopt;
    char real[PATH_MAX];
    // Both the given and the resolved path are compared, so a symbolic link in the path still
    // matches; if realpath fails the given path serves twice.
    const QByteArray resolved = realpath(path.constData(), real) ? QByteArray(real) : path;
    table.readLine();  // the header
    while (!table.atEnd()) {
        const QByteArray line = table.readLine().trimmed();
        // Seven columns, each followed by spaces, then the path (which may hold spaces).
        qsizetype at = 0;
        QByteArray inode;
        // For "0000: 00000002 00000000 00010000 0001 01 12345 /tmp/x" column 6 yields 12345 and at
        // stops on the path's first character.
        for (int column = 0; column < 7 && at < line.size(); ++column) {
            const qsizetype space = line.indexOf(' ', at);
            if (space < 0) {
                at = line.size();
                break;
            }
            if (column == 6) inode = line.mid(at, space - at);
            at = space;
            while (at < line.size() && line[at] == ' ') ++at;
        }
        // Lines with no path, as for unbound sockets, are skipped.
        if (inode.isEmpty() || at >= line.size()) continue;
        const QByteArray bound = line.mid(at);
        if (bound == path || bound == resolved) return inode;
    }
    return std::nullopt;
}

bool Holds(pid_t pid, const QByteArray& link) {
    const QByteArray folder = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR* dir = opendir(folder.constData());
    if (!dir) return false;
    bool found = false;
    std::array<char, 64> target{};
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const QByteArray fd = folder + '/' + entry->d_name;
        // readlink writes no terminator, so only its n bytes are compared.
        const ssize_t n = readlink(fd.constData(), target.data(), target.size());
        if (n > 0 && link == QByteArray(target.data(), n)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

std::optional<pid_t> SocketOwner(const QByteArray& path) {
    const auto inode = SocketInode(path);
    if (!inode) return std::nullopt;
    const QByteArray link = "socket:[" + *inode + "]";
    const pid_t self = getpid();
    const pid_t parent = getppid();
    if (parent > 1 && Holds(parent, link)) return parent;
    DIR* proc = opendir("/proc");
    if (!proc) return std::nullopt;
    std::optional<pid_t> owner;
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // The first process found holding the socket wins; the scan skips ids up to 1, this
        // process and the parent already checked.
        if (*end != '\0' || pid <= 1 || pid == self || pid == parent) continue;
        if (Holds(static_cast<pid_t>(pid), link)) {
            owner = static_cast<pid_t>(pid);
            break;
        }
    }
    closedir(proc);
    return owner;
}

ProcessEndWatch::ProcessEndWatch(pid_t pid, std::function<void()> ended) {
#ifdef SYS_pidfd_open
    fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#endif
    // If the pidfd cannot be had, no notifier exists and ended is never called.
    if (fd_ < 0) return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_,
                     [n = notifier_, ended = std::move(ended)] {
                         // A pidfd stays readable after its process ends, so the notifier is
                         // switched off to run ended only once.
                         n->setEnabled(false);
                         ended();
                     });
}

ProcessEndWatch::~ProcessEndWatch() {
    // `ended` may destroy this watch from within the notifier's signal: the notifier goes later.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
    }
    if (fd_ >= 0) close(fd_);
}

}  // namespace kestra::platform::qt
