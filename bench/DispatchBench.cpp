// The frame path on the fake platform: rings, the send path and ProcessPacket for frames that
// need no animation. The table must handle far more than the 20 frames a second it receives.
#include <benchmark/benchmark.h>

#include "client/Client.h"
#include "fakes/FakePlatform.h"
#include "net/ByteRing.h"
#include "net/SendPacket.h"

using namespace kestra;

namespace {

void RingRoundTrip(benchmark::State& state) {
    net::ByteRing ring;
    net::Packet in = net::Packet::Command(net::cmd::kKeepAlive), out;
    for (auto _ : state) {
        ring.PushFrame(in);
        ring.PopFrame(out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RingRoundTrip);

void SendKeepAlive(benchmark::State& state) {
    net::Transport transport;
    net::Packet out;
    for (auto _ : state) {
        net::SendPacket(transport, net::Packet::FromSeat(net::cmd::kKeepAlive, 1));
        transport.sendRing.PopFrame(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SendKeepAlive);

// A seated client dispatching a frame whose code needs no animation (a ready mark).
void ProcessReadyMark(benchmark::State& state) {
    fakes::FakePlatform fake;
    fake.lobby.windows = {QStringLiteral("Lobby")};
    platform::Platform bundle = fake.bundle();
    services::NullSound sound;
    client::Client client(bundle, sound);
    platform::Guard([&] { client.Load("alice$pw$127.0.0.1$9000$t$0$$0$$$1$Lobby$kst$"); });
    net::Packet ready = net::Packet::Command(net::cmd::kReady);
    ready[15] = 1;
    ready[16] = 'x';
    protocol::Dispatcher dispatcher({client.context(), client.exit(), sound, client.chat()});
    for (auto _ : state) dispatcher.ProcessPacket(ready);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProcessReadyMark);

}  // namespace

BENCHMARK_MAIN();
