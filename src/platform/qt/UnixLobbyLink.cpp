/*
 * Carries lobby window messages over Unix datagram sockets in the link folder. Bind creates and
 * binds a socket for this window's caption, and a socket notifier drives Receive, which drains
 * every queued datagram and keeps only those whose credentials carry this user's uid. Find and
 * Post connect a fresh socket to the title's address on each call, so a title counts as present
 * only while some socket is bound there. Watch holds a handle on another window's socket file and
 * rechecks it on folder changes and when the holding process ends, calling gone once.
 */
#include "platform/qt/UnixLobbyLink.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>

#include "platform/qt/LinkFolder.h"

namespace kestra::platform::qt {

namespace {

Q_LOGGING_CATEGORY(lcLink, "kestra.link")

constexpr int kNameLimit = 64;
// Three 32-bit fields; DecodeLinkMessage rejects a datagram of any other length.
constexpr int kMessageSize = 12;

// Gives nothing when the link folder is unknown or the path would fill sun_path; the zeroed
// address then still ends in a terminating zero.
std::optional<sockaddr_un> Address(const QString& title) {
    const auto folder = LinkFolder();
    if (!folder) return std::nullopt;
    const QByteArray path = QFile::encodeName(*folder + '/' + LinkSocketName(title));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// A datagram socket that can reach the address: the window exists and someone listens.
int OpenTo(const sockaddr_un& address) {
    // Connecting a Unix datagram socket fails when the path is missing or nothing is bound to it,
    // which makes this a presence test as well as a sender.
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void PutLe32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads from the highest byte down, so 04 03 02 01 gives 0x01020304 again; the caller must ensure
// at+3 is in range.
std::uint32_t GetLe32(const QByteArray& in, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(in[at + i]);
    return v;
}

}  // namespace

// Percent-encoding keeps '/' and other special bytes out of the file name, so "a b" becomes
// "a%20b". Longer results become "sha256-" plus the first 32 hex digits of the hash of the UTF-8
// bytes.
QString LinkSocketName(const QString& title) {
    const QByteArray utf8 = title.toUtf8();
    QString encoded = QString::fromLatin1(utf8.toPercentEncoding());
    if (encoded.size() <= kNameLimit) return encoded;
    const QByteArray digest = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sha256-") + QString::fromLatin1(digest.left(32));
}

QByteArray EncodeLinkMessage(const LobbyMessage& message) {
    QByteArray out;
    PutLe32(out, message.message);
    PutLe32(out, message.wParam);
    PutLe32(out, message.lParam);
    return out;
}

std::optional<LobbyMessage> DecodeLinkMessage(const QByteArray& datagram) {
    if (datagram.size() != kMessageSize) return std::nullopt;
    return LobbyMessage{GetLe32(datagram, 0), GetLe32(datagram, 4), GetLe32(datagram, 8)};
}

UnixLobbyLink::~UnixLobbyLink() {
    Unwatch();
    Unbind();
}

// A presence test only: the connected socket is closed at once.
bool UnixLobbyLink::Find(const QString& title) {
    const auto address = Address(title);
    if (!address) return false;
    const int fd = OpenTo(*address);
    if (fd < 0) return false;
    close(fd);
    return true;
}

namespace {
// EWOULDBLOCK is EAGAIN on Linux; other systems may tell the two apart.
bool WouldBlock(int error) {
#if EWOULDBLOCK == EAGAIN
    return error == EAGAIN;
#else
    return error == EAGAIN || error == EWOULDBLOCK;
#endif
}
}  // namespace

bool UnixLobbyLink::Post(const QString& title, const LobbyMessage& message) {
    const auto address = Address(title);
    if (!address) return false;
    const int fd = OpenTo(*address);
    if (fd < 0) return false;
    const QByteArray datagram = EncodeLinkMessage(message);
    const ssize_t sent = send(fd, datagram.constData(), kMessageSize, MSG_DONTWAIT);
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    close(fd);
    if (sent == kMessageSize) return true;
    // A full queue means the window is there but busy: the message is lost, not the lobby.
    if (WouldBlock(error)) {
        qCWarning(lcLink) << "lobby queue full; message" << message.message << "dropped";
        return true;
    }
    return false;
}

void UnixLobbyLink::Unbind() {
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // descriptor.
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    // The file goes only while it is still ours: a newer window of the same title keeps its own.
    struct stat info {};
    if (!boundPath_.isEmpty() && stat(boundPath_.constData(), &info) == 0 &&
        info.st_dev == boundFile_.first && info.st_ino == boundFile_.second)
        unlink(boundPath_.constData());
    boundPath_.clear();
}

void UnixLobbyLink::Bind(const QString& caption, std::function<void(const LobbyMessage&)> handler) {
    // A second Bind drops the earlier socket and removes its file while that file is still ours.
    Unbind();
    handler_ = std::move(handler);
    const auto address = Address(caption);
    if (!address) {
        qCWarning(lcLink) << "no private link folder; lobby messages cannot reach this window";
        return;
    }
    fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return;
    const int on = 1;
    // The kernel then attaches sender credentials to each datagram; without them Receive finds no
    // SCM_CREDENTIALS and drops every message.
    setsockopt(fd_, SOL_SOCKET, SO_PASSCRED, &on, sizeof(on));
    // A file left by a program that is gone (or another window of the same caption) yields to
    // the newest window.
    unlink(address->sun_path);
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        qCWarning(lcLink) << "cannot bind" << address->sun_path << std::strerror(errno);
        close(fd_);
        fd_ = -1;
        return;
    }
    boundPath_ = address->sun_path;
    struct stat info {};
    // The file's device and inode are recorded right after bind, so Unbind can tell this file from
    // one a newer window binds later.
    if (stat(address->sun_path, &info) == 0) boundFile_ = {info.st_dev, info.st_ino};
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    // The notifier is owned here and reset in Unbind, so the captured this outlives the
    // connection.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Receive(); });
}

void UnixLobbyLink::Watch(const QString& title, std::function<void()> gone) {
    Unwatch();
    const auto folder = LinkFolder();
    const auto address = Address(title);
    // Only a window that someone is bound to right now can be watched.
    if (!folder || !address || !Find(title)) return;
    // A handle on the socket file itself: while it is held, the file's inode number cannot be
    // given to a new file of the same name, and its link count tells when it was removed.
    watchedFile_ = open(address->sun_path, O_PATH | O_CLOEXEC);
    if (watchedFile_ < 0) return;
    watchedTitle_ = title;
    watchedPath_ = address->sun_path;
    gone_ = std::move(gone);
    // The whole folder is watched, because a directory change is how removal or replacement of the
    // socket file shows.
    watcher_ = std::make_unique<QFileSystemWatcher>(QStringList{*folder});
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged,
                     [this] { CheckWatched(); });
    WatchOwner();
}

// On the owner's end CheckWatched runs; if the window is still there, the next process holding the
// socket is watched.
void UnixLobbyLink::WatchOwner() {
    owner_.reset();
    const auto pid = SocketOwner(watchedPath_);
    if (!pid) return;
    owner_ = std::make_unique<ProcessEndWatch>(*pid, [this] {
        CheckWatched();
        // Another process may still hold the socket (one it was handed down to).
        if (gone_) WatchOwner();
    });
    // The pid may have been reused between the search and the watch.
    if (!owner_->Watching() || SocketOwner(watchedPath_) != pid) owner_.reset();
}

void UnixLobbyLink::Unwatch() {
    // gone_ is cleared first, so any check triggered while tearing down returns at once.
    gone_ = nullptr;
    watcher_.reset();
    owner_.reset();
    if (watchedFile_ >= 0) close(watchedFile_);
    watchedFile_ = -1;
}

// The window counts as there only while the held file still has a link, the path still names that
// same file, and a connect succeeds.
void UnixLobbyLink::CheckWatched() {
    if (!gone_) return;
    struct stat held {};
    struct stat named {};
    const bool there = fstat(watchedFile_, &held) == 0 && held.st_nlink > 0 &&
                       stat(watchedPath_.constData(), &named) == 0 && named.st_dev == held.st_dev &&
                       named.st_ino == held.st_ino && Find(watchedTitle_);
    if (there) return;
    qCInfo(lcLink) << "the window" << watchedTitle_ << "has gone";
    // gone_ is emptied before the call, so a check made again from inside the callback or from a
    // later owner end does nothing.
    const std::function<void()> gone = std::move(gone_);
    gone_ = nullptr;
    if (!app_.Ended()) Guard(gone);
}

// Drains until recvmsg fails, for example on an empty queue under MSG_DONTWAIT. A datagram over 64
// bytes arrives cut short with MSG_TRUNC and is skipped.
void UnixLobbyLink::Receive() {
    for (;;) {
        char data[64];
        iovec io{data, sizeof(data)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        msghdr header{};
        header.msg_iov = &io;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        const ssize_t n = recvmsg(fd_, &header, MSG_DONTWAIT);
        if (n < 0) return;
        bool sameUser = false;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
                ucred cred{};
                std::memcpy(&cred, CMSG_DATA(c), sizeof(cred));
                sameUser = cred.uid == getuid();
            }
        }
        if (!sameUser || (header.msg_flags & MSG_TRUNC)) continue;
        const auto message = DecodeLinkMessage(QByteArray(data, static_cast<qsizetype>(n)));
        if (!message || !handler_ || app_.Ended()) continue;
        Guard([&] { handler_(*message); });
        // The handler may end the app or rebind, closing fd_; the loop stops rather than read from
        // a descriptor that is no longer this one.
        if (app_.Ended() || fd_ < 0) return;
    }
}

}  // namespace kestra::platform::qt
