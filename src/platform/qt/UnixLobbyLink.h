#pragma once
// Lobby window messages over Unix datagram sockets: a window is a socket named after its
// title in the private link folder; a message is 12 bytes (message, wParam, lParam as
// little-endian 32-bit numbers).

#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <memory>
#include <utility>

#include "platform/App.h"
#include "platform/LobbyLink.h"
#include "platform/qt/SocketOwner.h"

namespace kestra::platform::qt {

// The socket file name for a window title.
QString LinkSocketName(const QString& title);
QByteArray EncodeLinkMessage(const LobbyMessage& message);
std::optional<LobbyMessage> DecodeLinkMessage(const QByteArray& datagram);

class UnixLobbyLink : public LobbyLink {
public:
    explicit UnixLobbyLink(App& app) : app_(app) {}
    ~UnixLobbyLink() override;

    bool Find(const QString& title) override;
    bool Post(const QString& title, const LobbyMessage& message) override;
    void Bind(const QString& caption, std::function<void(const LobbyMessage&)> handler) override;
    // Watches the link folder, and the end of the process that holds the window's socket (a
    // killed program leaves its socket file, so the folder does not change): either checks
    // that the window's socket is still the one seen at the start and still takes messages.
    void Watch(const QString& title, std::function<void()> gone) override;

private:
    void Unbind();
    void Receive();
    void Unwatch();
    void CheckWatched();
    void WatchOwner();

    App& app_;
    int fd_ = -1;
    QByteArray boundPath_;
    std::pair<dev_t, ino_t> boundFile_{};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(const LobbyMessage&)> handler_;

    QString watchedTitle_;
    QByteArray watchedPath_;
    int watchedFile_ = -1;
    std::function<void()> gone_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::unique_ptr<ProcessEndWatch> owner_;
};

}  // namespace kestra::platform::qt
