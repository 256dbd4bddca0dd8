#pragma once
// Numeric messages between the client and the lobby's top-level window, found by title.

#include <QString>
#include <cstdint>
#include <functional>

namespace kestra::platform {

struct LobbyMessage {
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};

inline constexpr std::uint32_t kSysCommand = 274;
inline constexpr std::uint32_t kRestoreCommand = 61728;
inline constexpr std::uint32_t kMinimizeCommand = 61472;

class LobbyLink {
public:
    virtual ~LobbyLink() = default;
    // Whether a window with exactly this title exists and can be reached now.
    virtual bool Find(const QString& title) = 0;
    // Posts without waiting; false when the window cannot be reached.
    virtual bool Post(const QString& title, const LobbyMessage& message) = 0;
    // Makes the client's own window reachable under its caption; messages for it go to
    // the handler. Binding again moves the window to the new caption.
    virtual void Bind(const QString& caption, std::function<void(const LobbyMessage&)> handler) = 0;
    // Calls `gone` once when the window with this title, there now, goes away or is replaced
    // by another of the same title; nothing when it is not there now. Event driven, no
    // polling. Watching again replaces the watch.
    virtual void Watch(const QString& title, std::function<void()> gone) = 0;
};

}  // namespace kestra::platform
