#include "net/Pump.h"

#include <limits>

#include "launch/TableExit.h"
#include "net/Countdowns.h"
#include "net/FrameIo.h"
#include "net/SendPacket.h"
#include "ui/SetSprite.h"

namespace kestra::net {

namespace {

constexpr int kSendPeriod = 1;
constexpr int kReceivePeriod = 2;
constexpr int kLoginPeriod = 4;
constexpr int kBlinkPeriod = 8;
constexpr int kCheckPeriod = 2;
constexpr int kSecondPeriod = 20;
constexpr int kCountedSlots = 8;  // slots 0 to 7 count ticks

}  // namespace

bool Pump::Due(int slot, int period) const {
    return ctx_.transport.jobs.counter[slot] >= period && ctx_.transport.jobs.enabled[slot];
}

void Pump::Wrap(int slot, int period) {
    if (ctx_.transport.jobs.counter[slot] >= period) ctx_.transport.jobs.counter[slot] = 0;
}

void Pump::CountSlots() {
    // Slots without a job are never set back; they stop at the top instead of overflowing.
    for (int i = 0; i < kCountedSlots; ++i) {
        auto& c = ctx_.transport.jobs.counter[i];
        if (c < std::numeric_limits<std::int16_t>::max()) ++c;
    }
}

void Pump::Tick() {
    ctx_.pump.BeginTick();
    CountSlots();
    if (Due(kSendSlot, kSendPeriod)) SendJob();
    Wrap(kSendSlot, kSendPeriod);
    if (Due(kReceiveSlot, kReceivePeriod)) ReceiveJob();
    Wrap(kReceiveSlot, kReceivePeriod);
    if (Due(kLoginSlot, kLoginPeriod)) LoginJob();
    Wrap(kLoginSlot, kLoginPeriod);
    if (Due(kChatBlinkSlot, kBlinkPeriod)) ChatBlinkJob();
    Wrap(kChatBlinkSlot, kBlinkPeriod);
    BankerDecisionCheck(ctx_);
    if (ctx_.table.loginAccepted && Due(kTurnCountdownSlot, kSecondPeriod)) {
        TurnCountdownJob(ctx_);
        ctx_.transport.jobs.counter[kTurnCountdownSlot] = 0;
    }
    Wrap(kTurnCountdownSlot, kSecondPeriod);
    if (ctx_.table.loginAccepted && Due(kContinueCountdownSlot, kSecondPeriod)) {
        ContinueCountdownJob(ctx_);
        ctx_.transport.jobs.counter[kContinueCountdownSlot] = 0;
    }
    Wrap(kContinueCountdownSlot, kSecondPeriod);
    if (Due(kConnectionCheckSlot, kCheckPeriod)) ConnectionCheckJob();
    Wrap(kConnectionCheckSlot, kCheckPeriod);
    ctx_.pump.EndTick();
}

void Pump::SendJob() {
    ByteRing& ring = ctx_.transport.sendRing;
    if (!ring.HasFrame()) {
        ctx_.transport.jobs.enabled[kSendSlot] = false;
    } else {
        ring.PopFrame(frame_);
        // A frame whose turn comes while the connection is down is dropped, not kept.
        if (ctx_.platform.socket.IsConnected()) WriteFrame(ctx_.platform.socket, frame_);
    }
    ctx_.transport.jobs.counter[kSendSlot] = 0;
}

void Pump::ReceiveJob() {
    if (!Watchdog()) return;
    Transport& t = ctx_.transport;
    if (t.recvRing.PopFrame(frame_)) {
        LogFrame(Direction::In, frame_);
        dispatch_(frame_);
        if (ctx_.table.inGame) t.silenceCount = 0;
    }
    // A backlog drains at one frame per tick; a lone frame waits for the full period.
    t.jobs.counter[kReceiveSlot] = t.recvRing.HasFrame() ? 1 : 0;
}

// Counts receive runs without a frame during a hand; after about 500 s the table is given
// up. False when the table was reset.
bool Pump::Watchdog() {
    Transport& t = ctx_.transport;
    if (!ctx_.table.inGame) return true;
    if (++t.silenceCount < kSilenceLimit) return true;
    t.silenceCount = 0;
    if (!ctx_.lobby.Exists()) ctx_.platform.app.End();
    launch::ReturnToLobby(ctx_, QString::fromUtf8(kLostConnectionLine));
    return false;
}

void Pump::LoginJob() {
    client::Connection& conn = ctx_.connection;
    platform::TcpSocket& socket = ctx_.platform.socket;
    ctx_.lobby.Notify(launch::lobbymsg::kConnecting);
    // Read afresh: a new connection started meanwhile (the lobby's message 22) has its own.
    const auto deadline = [&] {
        return conn.waitBounded ? conn.waitDeadlineMs : std::numeric_limits<std::int64_t>::max();
    };
    // The window stays alive meanwhile; a reset from the lobby ends the wait.
    const auto done = [&] {
        return socket.IsConnected() || !ctx_.transport.jobs.enabled[kLoginSlot];
    };
    while (!ctx_.platform.loop.ProcessEventsUntil(done, deadline()) &&
           ctx_.platform.clock.NowMs() < deadline()) {
    }
    if (!ctx_.transport.jobs.enabled[kLoginSlot]) return;
    if (!socket.IsConnected()) {
        launch::ReturnToLobby(ctx_, QString::fromUtf8(kConnectTimeoutLine));
        return;
    }
    ctx_.table.loginSent = true;
    ctx_.lobby.Notify(launch::lobbymsg::kLoginWritten);
    WriteFrame(socket, conn.login);
    ctx_.transport.jobs.Start(kConnectionCheckSlot);
    ctx_.transport.jobs.Stop(kLoginSlot);
}

void Pump::ChatBlinkJob() {
    int& blinks = ctx_.table.chatBlinkCount;
    ui::Control& chatButton = ctx_.main().At("AnNiu", 1);
    if (blinks > 0) {
        const int entry = blinks % 2 == 0 ? 3 : 2;
        ui::SetSprite(chatButton, ctx_.sprites.buttons[entry], ctx_.platform.sprites);
        --blinks;
    } else {
        ui::SetSprite(chatButton, ctx_.sprites.buttons[2], ctx_.platform.sprites);
        ctx_.transport.jobs.Stop(kChatBlinkSlot);
    }
}

void Pump::ConnectionCheckJob() {
    if (!ctx_.platform.socket.IsConnected()) {
        if (!ctx_.lobby.Exists()) ctx_.platform.app.End();
        if (!ctx_.table.inGame) {
            launch::ReturnToLobby(ctx_);
        } else if (ctx_.table.loginAccepted) {
            ctx_.table.loginAccepted = false;
            ctx_.transport.jobs.Stop(kConnectionCheckSlot);
            ctx_.keepAlive.SetEnabled(true);
            ctx_.seams.startReconnection();
        }
        // A hand without an accepted login is left to the receive watchdog.
    }
    ctx_.transport.jobs.counter[kConnectionCheckSlot] = 0;
}

void Pump::KeepAliveTick() {
    SendPacket(ctx_.transport, Packet::FromSeat(cmd::kKeepAlive, ctx_.table.MySeat()));
}

void Pump::DataArrival(int /*byteCount*/) {
    const QByteArray bytes = ctx_.platform.socket.ReadAll();
    if (!ctx_.table.directMode) {
        ctx_.seams.proxyReply(bytes);
        return;
    }
    for (char byte : bytes) {
        if (!ctx_.transport.recvRing.PushByte(static_cast<std::uint8_t>(byte))) {
            ctx_.lobby.Restore();
            ctx_.platform.app.End();
        }
    }
    ctx_.transport.jobs.Start(kReceiveSlot);
}

void Pump::PeerClosed() { ctx_.platform.socket.Close(); }

}  // namespace kestra::net
