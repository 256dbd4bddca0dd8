/*
 * Handles one connection's traffic. ReadFrames cuts incoming bytes into fixed-size frames and
 * passes each to onFrame. Send, Hold and Flood all end in Write, which stamps each outgoing frame
 * with a token and records it. Closed reports the end once through onClosed, whichever way it came
 * about.
 */
#include "Session.h"

#include <algorithm>
#include <iterator>

#include "Frames.h"

namespace kestra::server {

void TokenHistory::Add(std::uint16_t token) {
    recent_.push_back(token);
    // Only the newest kKept tokens stay; the oldest is dropped first.
    if (recent_.size() > kKept) recent_.pop_front();
}

bool TokenHistory::Contains(std::uint16_t token) const {
    return std::find(recent_.begin(), recent_.end(), token) != recent_.end();
}

void TokenHistory::Append(const TokenHistory& later) {
    for (std::uint16_t token : later.recent_) Add(token);
}

TokenHistory TokenHistory::From(std::uint16_t token) const {
    TokenHistory out;
    const auto last = std::find(recent_.rbegin(), recent_.rend(), token);
    if (last == recent_.rend()) return out;
    // The latest occurrence is found from the back; base() points one past it, so prev steps back
    // onto it. Example: 3, 7, 3, 9 from 3 gives 3, 9.
    out.recent_.assign(std::prev(last.base()), recent_.end());
    return out;
}

Session::Session(QTcpSocket* socket, FrameLog& log, TokenSource& tokenSource)
    : socket_(socket), log_(log), tokenSource_(tokenSource) {
    name_ = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
    QObject::connect(socket_, &QTcpSocket::readyRead, [this] { ReadFrames(); });
    QObject::connect(socket_, &QTcpSocket::disconnected, [this] { Closed(); });
    QObject::connect(socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
        // An error counts as a close only once the socket is actually unconnected.
        if (socket_->state() == QAbstractSocket::UnconnectedState) Closed();
    });
}

Session::~Session() {
    // Signals are cut first so aborting the socket cannot call Closed on a session being
    // destroyed; the socket is deleted later from the event loop.
    QObject::disconnect(socket_, nullptr, nullptr, nullptr);
    socket_->abort();
    socket_->deleteLater();
}

void Session::Send(const net::Packet& p) {
    if (!open()) return;
    if (holding_) {
        held_.push_back(p);
        return;
    }
    Write(p);
}

void Session::Hold(bool on) {
    holding_ = on;
    if (on) return;
    std::vector<net::Packet> waiting;
    waiting.swap(held_);
    for (const net::Packet& p : waiting) Write(p);
}

void Session::Flood(int count) {
    for (int i = 0; i < count && open(); ++i) Write(frames::Blank());
}

void Session::CloseAfterFlush() {
    if (!open()) return;
    closing_ = true;
    socket_->disconnectFromHost();
}

void Session::Abort(const QString& why) {
    if (closed_) return;
    log_.Note(QStringLiteral("%1 closed: %2").arg(name_, why));
    socket_->abort();
    Closed();
}

void Session::ReadFrames() {
    buffer_ += socket_->readAll();
    // A partial frame stays in the buffer for the next read, and the loop stops as soon as a
    // handler closes the session.
    while (buffer_.size() >= static_cast<qsizetype>(net::kFrameSize) && open()) {
        net::Packet p;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(buffer_.constData()), net::kFrameSize,
                    p.bytes.begin());
        buffer_.remove(0, static_cast<qsizetype>(net::kFrameSize));
        log_.Frame(Direction::In, name_, p);
        if (onFrame) onFrame(*this, p);
    }
    if (!open()) buffer_.clear();
}

void Session::Write(net::Packet p) {
    const std::uint16_t token = tokenSource_.Take();
    frames::StampToken(p, token);
    // A client keeps the token of every frame it processes except the reconnect answer's.
    if (p.code() != net::cmd::kReconnectAnswer) tokens_.Add(token);
    log_.Frame(Direction::Out, name_, p);
    socket_->write(reinterpret_cast<const char*>(p.data()), net::kFrameSize);
}

void Session::Closed() {
    if (closed_) return;
    // closed_ makes onClosed run at most once, whether the close came from a socket signal or from
    // Abort.
    closed_ = true;
    if (onClosed) onClosed(*this);
}

}  // namespace kestra::server
