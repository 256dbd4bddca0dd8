#include "net/Pump.h"

#include <algorithm>
#include <limits>

#include "net/FrameIo.h"

namespace kestra::net {

namespace {

constexpr int kSendPeriod = 1;
constexpr int kReceivePeriod = 2;
constexpr int kCountedSlots = 8;  // slots 0 to 7 count ticks
constexpr std::int16_t kCounterTop = std::numeric_limits<std::int16_t>::max();

}  // namespace

Pump::Pump(Transport& transport, platform::TcpSocket& socket, PumpTimer& timer,
           PumpListener& listener)
    : transport_(transport), socket_(socket), timer_(timer), listener_(listener) {
    periods_[kSendSlot] = kSendPeriod;
    periods_[kReceiveSlot] = kReceivePeriod;
    timer_.OnQuietTicks([this](int ticks) { CountQuietTicks(ticks); });
    transport_.jobs.SetSync([this] { timer_.Wake(); });
}

Pump::~Pump() {
    transport_.jobs.SetSync(nullptr);
    timer_.OnQuietTicks(nullptr);
}

void Pump::AddJob(int slot, int period, Job job, Quiet quiet) {
    if (slot >= 0) periods_[slot] = period;
    jobs_.push_back({slot, period, std::move(job), std::move(quiet)});
}

bool Pump::Due(int slot, int period) const {
    return transport_.jobs.counter_[slot] >= period && transport_.jobs.enabled_[slot];
}

void Pump::Wrap(int slot, int period) {
    if (transport_.jobs.counter_[slot] >= period) transport_.jobs.counter_[slot] = 0;
}

void Pump::CountSlots() {
    // Slots without a job are never set back; they stop at the top instead of overflowing.
    for (int i = 0; i < kCountedSlots; ++i) {
        auto& c = transport_.jobs.counter_[i];
        if (c < kCounterTop) ++c;
    }
}

void Pump::Tick() {
    // Ticks never overlap: one that falls due while a tick waits (for the connection, a pause,
    // a message box) is merged into the ticks that follow it.
    if (timer_.inTick()) return;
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
    timer_.EndTick(timer_.mode() == PumpMode::Sleeping ? QuietTicksAhead() : 0);
}

std::int64_t Pump::TicksToAct(int slot, int period, int quietRuns) const {
    if (slot >= kCountedSlots || quietRuns == kForever) return kForever;
    // Each tick adds one to the counter and a run sets it back to 0.
    const int counter = transport_.jobs.counter_[slot];
    const std::int64_t firstRun = std::max(1, period - counter);
    return firstRun + static_cast<std::int64_t>(quietRuns) * period;
}

int Pump::QuietTicksAhead() const {
    const PumpSlots& jobs = transport_.jobs;
    std::int64_t ahead = kForever;
    // A frame to send (or a send slot that has yet to switch itself off) acts on the next tick.
    if (jobs.enabled_[kSendSlot]) return 0;
    if (jobs.enabled_[kReceiveSlot]) {
        const int quiet = transport_.recvRing.HasFrame() ? 0 : listener_.QuietReceiveTurns();
        ahead = std::min(ahead, TicksToAct(kReceiveSlot, kReceivePeriod, quiet));
    }
    for (const Entry& e : jobs_) {
        const bool runs = e.slot == kEveryTick || jobs.enabled_[e.slot];
        if (!runs) continue;
        const int quiet = e.quiet ? e.quiet() : 0;
        if (e.slot == kEveryTick) {
            if (quiet != kForever) ahead = std::min<std::int64_t>(ahead, quiet + 1);
        } else {
            ahead = std::min(ahead, TicksToAct(e.slot, e.period, quiet));
        }
        if (ahead <= 1) return 0;
    }
    return ahead >= kForever ? kForever : static_cast<int>(ahead - 1);
}

void Pump::CountQuietTicks(int ticks) {
    PumpSlots& jobs = transport_.jobs;
    for (int i = 0; i < kCountedSlots; ++i) {
        auto& c = jobs.counter_[i];
        const int period = periods_[i];
        if (period <= 0) {
            c = static_cast<std::int16_t>(
                std::min<std::int64_t>(kCounterTop, c + std::int64_t{ticks}));
            continue;
        }
        // The runs those ticks held (each quiet), and where the counter stands after them.
        std::int64_t runs = 0;
        std::int64_t from = c;
        std::int64_t left = ticks;
        if (from >= period) {
            runs = 1;
            from = 0;
            --left;
        }
        runs += (from + left) / period;
        c = static_cast<std::int16_t>((from + left) % period);
        if (i == kReceiveSlot && jobs.enabled_[i] && runs > 0)
            listener_.SkipReceiveTurns(static_cast<int>(std::min<std::int64_t>(runs, kForever)));
    }
}

void Pump::SendJob() {
    if (transport_.holdSends) return;
    ByteRing& ring = transport_.sendRing;
    if (!ring.HasFrame()) {
        transport_.jobs.enabled_[kSendSlot] = false;
    } else {
        ring.PopFrame(frame_);
        // A frame whose turn comes while the connection is down is dropped, not kept.
        if (socket_.IsConnected()) WriteFrame(socket_, frame_);
    }
    transport_.jobs.counter_[kSendSlot] = 0;
}

void Pump::ReceiveJob() {
    if (!listener_.ReceiveTurn()) return;
    if (transport_.recvRing.PopFrame(frame_)) {
        LogFrame(Direction::In, frame_);
        listener_.FrameReady(frame_);
    }
    // A backlog drains at one frame per tick; a lone frame waits for the full period.
    transport_.jobs.counter_[kReceiveSlot] = transport_.recvRing.HasFrame() ? 1 : 0;
}

void Pump::DataArrival(int /*byteCount*/) {
    Wake();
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
    if (!backlog || !transport_.jobs.Enabled(kReceiveSlot)) transport_.jobs.Start(kReceiveSlot);
}

void Pump::PeerClosed() {
    Wake();
    socket_.Close();
}

}  // namespace kestra::net
