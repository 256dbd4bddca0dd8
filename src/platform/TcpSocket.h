#pragma once
// The connection to the game server.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace kestra::platform {

class TcpSocket {
public:
    virtual ~TcpSocket() = default;
    // Starts connecting; a socket that is still open or closing is dropped first, so a
    // connect right after Close() always starts afresh.
    virtual void ConnectToHost(const QString& host, std::uint16_t port) = 0;
    virtual bool IsConnected() const = 0;
    // Writes the bytes and pushes them to the network at once.
    virtual void Write(const QByteArray& bytes) = 0;
    // Everything received and not yet read.
    virtual QByteArray ReadAll() = 0;
    // Flushes what was written, then closes; IsConnected() is false afterwards.
    virtual void Close() = 0;
    // Called with the number of bytes that arrived.
    virtual void OnDataArrival(std::function<void(int)> handler) = 0;
    // Called when the peer closed the connection.
    virtual void OnPeerClosed(std::function<void()> handler) = 0;
};

}  // namespace kestra::platform
