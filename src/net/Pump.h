#pragma once
// The 50 ms pump (TimerBong) and the socket's events. Each tick counts the slots, then runs its
// jobs in a fixed order: the transport's own two (send one queued frame; cut one received frame
// and hand it up), then the jobs the table registered, in the order they were registered. The
// pump knows nothing of the game: it reports upward through PumpListener.

#include <QByteArray>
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
    // A job registered in this slot runs on every tick, whatever the slots say.
    static constexpr int kEveryTick = -1;

    Pump(Transport& transport, platform::TcpSocket& socket, PumpTimer& timer,
         PumpListener& listener)
        : transport_(transport), socket_(socket), timer_(timer), listener_(listener) {}

    // Registers a job that runs when its slot is enabled and its counter has reached `period`
    // ticks, after every job registered before it; its counter then starts again from 0.
    void AddJob(int slot, int period, Job job);

    void Tick();
    void DataArrival(int byteCount);
    void PeerClosed();

private:
    struct Entry {
        int slot;
        int period;
        Job job;
    };
    void CountSlots();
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
    Packet frame_;
};

}  // namespace kestra::net
