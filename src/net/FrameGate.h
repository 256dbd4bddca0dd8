#pragma once
// The one check every received frame passes before it is handled: each field of its command
// must hold a value the frame table accepts. A frame that fails is dropped whole (not even its
// token is taken) and the field is reported once in "kestra.frames".

#include <set>
#include <utility>

#include "net/FrameTable.h"
#include "net/Packet.h"

namespace kestra::net {

class FrameGate {
public:
    // True when the frame may be handled.
    bool Pass(const Packet& frame);
    // Frames dropped so far.
    int dropped() const { return dropped_; }

private:
    std::set<std::pair<const frames::Frame*, const frames::Field*>> reported_;
    int dropped_ = 0;
};

}  // namespace kestra::net
