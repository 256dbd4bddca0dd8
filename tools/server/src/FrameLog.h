#pragma once
// The frame log: one decoded line per frame in or out. Login credentials are never written;
// the log shows "***" in their place.

#include <QString>
#include <functional>

#include "net/Packet.h"

namespace kestra::server {

enum class Direction { In, Out };

// The fields of a frame as text, for example "2 stake-report seat=4 amount=12".
QString DescribeFrame(const net::Packet& p, Direction direction);

class FrameLog {
public:
    using Sink = std::function<void(const QString& line)>;
    explicit FrameLog(Sink sink) : sink_(std::move(sink)) {}

    void Frame(Direction direction, const QString& peer, const net::Packet& p);
    void Note(const QString& text);

private:
    Sink sink_;
};

}  // namespace kestra::server
