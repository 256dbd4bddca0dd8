#pragma once
// The 50 ms pump (TimerBong) and the socket's events. Each tick counts the slots, then runs its
// jobs in a fixed order: the transport's own two (send one queued frame; cut one received frame
// and hand it up), then the jobs the table registered, in the order they were registered. The
// pump knows nothing of the game: it reports upward through PumpListener.
//
// A job may say how many of its next runs would do nothing (a receive turn with no frame, a
// connection check on a connected socket). When no job can act in the next ticks the pump
// sleeps through them (PumpTimer) and counts them afterwards: each slot's counter moves on as
// those ticks would have moved it, so every later tick runs exactly as it would have.

#include <QByteArray>
#include <array>
#include <functional>
#include <vector>

#include "net/Packet.h"
#include "net/PumpTimer.h"
#include "net/Transport.h"
#include "platform/TcpSocket.h"

namespace kestra::net {

// What the transport tells the table above it.
class PumpListener {
public:
    virtual ~PumpListener() = default;
    // A receive turn is due; false skips it (the table was given up meanwhile).
    virtual bool ReceiveTurn() = 0;
    // How many of the next receive turns would do nothing but count the silence, when no
    // frame is waiting (PumpTimer::kForever: all of them).
    virtual int QuietReceiveTurns() const = 0;
    // Counts receive turns that passed while the pump slept.
    virtual void SkipReceiveTurns(int turns) = 0;
    // The next whole frame from the server; at most one per receive turn.
    virtual void FrameReady(const Packet& frame) = 0;
    // Bytes received while the socket still talks to the proxy.
    virtual void ProxyBytes(const QByteArray& bytes) = 0;
    // The receive ring overflowed: the stream can no longer be cut into frames.
    virtual void RingOverflow() = 0;
};

class Pump {
public:
    using Job = std::function<void()>;
    // How many of a job's next runs would change nothing (0: the next one acts; kForever:
    // none acts until something outside the pump changes).
    using Quiet = std::function<int()>;
    // A job registered in this slot runs on every tick, whatever the slots say.
    static constexpr int kEveryTick = -1;
    static constexpr int kForever = PumpTimer::kForever;

    Pump(Transport& transport, platform::TcpSocket& socket, PumpTimer& timer,
         PumpListener& listener);
    ~Pump();
    Pump(const Pump&) = delete;
    Pump& operator=(const Pump&) = delete;

    // Registers a job that runs when its slot is enabled and its counter has reached `period`
    // ticks, after every job registered before it; its counter then starts again from 0.
    // Without `quiet`, every run of the job counts as acting.
    void AddJob(int slot, int period, Job job, Quiet quiet = {});

    void Tick();
    void DataArrival(int byteCount);
    void PeerClosed();
    // Something happened outside a tick (an input, a lobby message, a timer of the table):
    // a sleeping pump counts the ticks it let pass and runs the next one on time.
    void Wake() { timer_.Wake(); }

private:
    struct Entry {
        int slot;
        int period;
        Job job;
        Quiet quiet;
    };
    void CountSlots();
    // How many of the next ticks no job would act in.
    int QuietTicksAhead() const;
    // Ticks until the run after `quietRuns` quiet runs of a job in this slot.
    std::int64_t TicksToAct(int slot, int period, int quietRuns) const;
    // Moves the counters on by `ticks` quiet ticks.
    void CountQuietTicks(int ticks);
    void SendJob();
    void ReceiveJob();
    bool Due(int slot, int period) const;
    // Sets a counter that reached its period back to 0.
    void Wrap(int slot, int period);

    Transport& transport_;
    platform::TcpSocket& socket_;
    PumpTimer& timer_;
    PumpListener& listener_;
    std::vector<Entry> jobs_;
    // The period of the job in each slot (0: none), the transport's own included.
    std::array<int, kSlotCount> periods_{};
    Packet frame_;
};

}  // namespace kestra::net
