#pragma once
// One client connection: cuts the byte stream into 272-byte frames, stamps a token on every
// frame it writes and remembers the recent ones a client can echo, logs both directions, and
// can hold or flood its outgoing frames on request.

#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "FrameLog.h"
#include "net/Packet.h"

namespace kestra::server {

// The tokens of the last frames written on a connection, oldest first. A client echoes the
// token of the last frame it processed, which may be some way behind the last one written.
class TokenHistory {
public:
    static constexpr std::size_t kKept = 512;
    void Add(std::uint16_t token);
    bool Contains(std::uint16_t token) const;
    bool empty() const { return recent_.empty(); }
    // This history followed by a later one, keeping the most recent kKept.
    void Append(const TokenHistory& later);
    // The tokens from the latest occurrence of token onward; empty when it is not here.
    TokenHistory From(std::uint16_t token) const;

private:
    std::deque<std::uint16_t> recent_;
};

// Hands out tokens for every connection of the server from one counter, so a token stamped on
// one connection does not come back on another for a long while.
class TokenSource {
public:
    explicit TokenSource(std::uint16_t first) : next_(first) {}
    std::uint16_t Take() {
        if (next_ == 0) next_ = 1;  // 0 is what a client holds before any frame
        return next_++;
    }

private:
    std::uint16_t next_;
};

class Session {
public:
    // Takes ownership of the connected socket.
    Session(QTcpSocket* socket, FrameLog& log, TokenSource& tokenSource);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::function<void(Session&, const net::Packet&)> onFrame;
    std::function<void(Session&)> onClosed;  // once, when the connection is gone

    void Send(const net::Packet& p);
    // While held, frames wait; releasing writes every waiting frame at once.
    void Hold(bool on);
    // Writes count filler frames in one burst.
    void Flood(int count);
    // Writes what is queued, then closes; frames arriving meanwhile are ignored.
    void CloseAfterFlush();
    // Closes at once, dropping whatever is unsent.
    void Abort(const QString& why);

    bool open() const { return !closed_ && !closing_; }
    const TokenHistory& tokens() const { return tokens_; }
    const QString& name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    std::uint64_t id = 0;
    int seat = -1;
    bool loggedIn = false;

private:
    void ReadFrames();
    void Write(net::Packet p);
    void Closed();

    QTcpSocket* socket_;
    FrameLog& log_;
    QByteArray buffer_;
    TokenSource& tokenSource_;
    TokenHistory tokens_;
    std::vector<net::Packet> held_;
    bool holding_ = false;
    bool closing_ = false;
    bool closed_ = false;
    QString name_;
};

}  // namespace kestra::server
