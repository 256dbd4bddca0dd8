// A coin flight on the real Qt platform: the seated table's window on the screen the program
// runs on (offscreen when there is no display), repainted before every 10 ms wait as the
// client does, without sound. Each flight's wall time is set as the iteration's time, and the
// counters give the waits it made, the time its repaints took and the ratio of wall time to
// the waits.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>
#include <chrono>

#include "KestraAssets.h"
#include "SeatedTable.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtBasics.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtSpriteStore.h"
#include "services/Sound.h"
#include "ui/Coins.h"
#include "ui/qt/SceneViews.h"
#include "ui/qt/SpriteCache.h"

namespace {

using namespace kestra;
namespace pq = platform::qt;

// The real event loop, adding up the waits the flight asks for.
class CountingLoop : public platform::EventLoop {
public:
    explicit CountingLoop(pq::QtEventLoop& real) : real_(real) {}
    std::unique_ptr<platform::Timer> CreateTimer() override { return real_.CreateTimer(); }
    bool ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) override {
        return real_.ProcessEventsUntil(done, deadlineMs);
    }
    void Sleep(int ms) override {
        waitedMs += ms;
        real_.Sleep(ms);
    }
    std::int64_t waitedMs = 0;

private:
    pq::QtEventLoop& real_;
};

constexpr int kPile = 40;  // coins already in the pool, as in the middle of a hand

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Stakes `amount` coins from the local seat into the pool, again and again; the coins of each
// flight are taken off again between flights, outside the measured time.
void StakeFlight(benchmark::State& state) {
    const double amount = static_cast<double>(state.range(0));
    pq::QtApp app;
    pq::QtEventLoop realLoop(app);
    CountingLoop loop(realLoop);
    pq::QtScreen screen;
    pq::QtRandom random;
    pq::QtSpriteStore store;
    services::NullSound sound;
    render::SeatedTable table;
    render::BuildSeatedTable(table, screen.Size(), store, kPile);
    ui::qt::SpriteCache cache(&pq::QtSpriteStore::Path);
    ui::qt::SceneViews views(table.scene, cache);
    double paintSeconds = 0;
    realLoop.SetRepaint([&] {
        const auto start = std::chrono::steady_clock::now();
        views.SyncNow();
        paintSeconds += SecondsSince(start);
    });
    views.SyncNow();
    QCoreApplication::processEvents();

    ui::Window& main = table.scene.main();
    int coinSprites = kPile;
    int overflowBatch = 0;
    const ui::CoinStage stage{
        main,        table.sprites, store, random, loop, table.fit.scale,
        coinSprites, overflowBatch, sound,
    };
    std::int64_t totalWaitedMs = 0;
    double wallSeconds = 0;
    double flightPaintSeconds = 0;
    for (auto _ : state) {
        paintSeconds = 0;
        loop.waitedMs = 0;
        const auto start = std::chrono::steady_clock::now();
        ui::AnimateStake(stage, 0, amount);
        const double wall = SecondsSince(start);
        state.SetIterationTime(wall);
        totalWaitedMs += loop.waitedMs;
        wallSeconds += wall;
        flightPaintSeconds += paintSeconds;
        for (int k = coinSprites; k > kPile; --k) main.Remove(QStringLiteral("imgCoin"), k);
        coinSprites = kPile;
        overflowBatch = 0;
        views.SyncNow();
        QCoreApplication::processEvents();
    }
    const double flights = static_cast<double>(state.iterations());
    const double waited = static_cast<double>(totalWaitedMs);
    state.counters["waits_ms"] = waited / flights;
    state.counters["wall_ms"] = wallSeconds * 1000 / flights;
    state.counters["paint_ms"] = flightPaintSeconds * 1000 / flights;
    state.counters["ratio"] = waited > 0 ? wallSeconds * 1000 / waited : 0;
}

// One coin (a one-unit stake), seven coins (385) and thirteen (999, the largest amount shown
// as it is).
BENCHMARK(StakeFlight)->Arg(1)->Arg(385)->Arg(999)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    KestraInitAssets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
