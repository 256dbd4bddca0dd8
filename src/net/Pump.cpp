#include "net/Pump.h"

#include <limits>

#include "net/FrameIo.h"

namespace kestra::net {

namespace {

constexpr int kSendPeriod = 1;
constexpr int kReceivePeriod = 2;
constexpr int kCountedSlots = 8;  // slots 0 to 7 count ticks

}  // namespace

void Pump::AddJob(int slot, int period, Job job) {
    jobs_.push_back({slot, period, std::move(job)});
}

bool Pump::Due(int slot, int period) const {
    return transport_.jobs.counter[slot] >= period && transport_.jobs.enabled[slot];
}

void Pump::Wrap(int slot, int period) {
    if (transport_.jobs.counter[slot] >= period) transport_.jobs.counter[slot] = 0;
}

void Pump::CountSlots() {
    // Slots without a job are never set back; they stop at the top instead of overflowing.
    for (int i = 0; i < kCountedSlots; ++i) {
        auto& c = transport_.jobs.counter[i];
        if (c < std::numeric_limits<std::int16_t>::max()) ++c;
    }
}

void Pump::Tick() {
    timer_.BeginTick();
    CountSlots();
    if (Due(kSendSlot, kSendPeriod)) SendJob();
    Wrap(kSendSlot, kSendPeriod);
    if (Due(kReceiveSlot, kReceivePeriod)) ReceiveJob();
    Wrap(kReceiveSlot, kReceivePeriod);
    for (const Entry& e : jobs_) {
        if (e.slot == kEveryTick) {
            e.job();
            continue;
        }
        if (Due(e.slot, e.period)) e.job();
        Wrap(e.slot, e.period);
    }
    timer_.EndTick();
}

void Pump::SendJob() {
    if (transport_.holdSends) return;
    ByteRing& ring = transport_.sendRing;
    if (!ring.HasFrame()) {
        transport_.jobs.enabled[kSendSlot] = false;
    } else {
        ring.PopFrame(frame_);
        // A frame whose turn comes while the connection is down is dropped, not kept.
        if (socket_.IsConnected()) WriteFrame(socket_, frame_);
    }
    transport_.jobs.counter[kSendSlot] = 0;
}

void Pump::ReceiveJob() {
    if (!listener_.ReceiveTurn()) return;
    if (transport_.recvRing.PopFrame(frame_)) {
        LogFrame(Direction::In, frame_);
        listener_.FrameReady(frame_);
    }
    // A backlog drains at one frame per tick; a lone frame waits for the full period.
    transport_.jobs.counter[kReceiveSlot] = transport_.recvRing.HasFrame() ? 1 : 0;
}

void Pump::DataArrival(int /*byteCount*/) {
    const QByteArray bytes = socket_.ReadAll();
    if (!transport_.direct) {
        listener_.ProxyBytes(bytes);
        return;
    }
    // Only an arrival into a ring with no whole frame waiting starts the receive period again:
    // a server that keeps sending must not hold a backlog back for ever.
    const bool backlog = transport_.recvRing.HasFrame();
    for (char byte : bytes) {
        if (!transport_.recvRing.PushByte(static_cast<std::uint8_t>(byte)))
            listener_.RingOverflow();
    }
    if (!backlog || !transport_.jobs.enabled[kReceiveSlot]) transport_.jobs.Start(kReceiveSlot);
}

void Pump::PeerClosed() {
    socket_.Close();
}

}  // namespace kestra::net
