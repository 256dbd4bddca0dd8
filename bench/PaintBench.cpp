// Painting the table: one full repaint of the seated 1024 x 768 table (wall, 40 coins, every
// label) into an offscreen image, and a coin step as the view paints it: a few coins move, and
// only the part the Scene reports changed is painted again.

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "KestraAssets.h"
#include "SeatedTable.h"
#include "platform/qt/QtSpriteStore.h"
#include "ui/qt/ChangedRegion.h"
#include "ui/qt/ScenePainter.h"
#include "ui/qt/SpriteCache.h"

namespace {

using namespace kestra;

struct PaintedTable {
    explicit PaintedTable(platform::ScreenSize screen)
        : cache(&platform::qt::QtSpriteStore::Path), painter(cache) {
        render::BuildSeatedTable(table, screen, store, 40);
        const ui::WindowGeometry& g = table.scene.main().geometry();
        image = QImage(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
        QPainter warm(&image);
        painter.Paint(warm, table.scene.main());  // decodes and lays out once, as a view does
    }
    platform::qt::QtSpriteStore store;
    ui::qt::SpriteCache cache;
    ui::qt::ScenePainter painter;
    render::SeatedTable table;
    QImage image;
};

void FullRepaint(benchmark::State& state, platform::ScreenSize screen) {
    PaintedTable t(screen);
    for (auto _ : state) {
        QPainter p(&t.image);
        t.painter.Paint(p, t.table.scene.main());
        p.end();
        benchmark::DoNotOptimize(t.image.constBits());
    }
}

// One coin step: `range(0)` coins of the pool move a few pixels; the Scene records them and
// the view repaints where they were and are.
void CoinStepRepaint(benchmark::State& state) {
    PaintedTable t({1024, 768});
    ui::Window& main = t.table.scene.main();
    std::vector<ui::Control*> coins;
    for (int k = 0; k < state.range(0); ++k) coins.push_back(&main.At("imgCoin", 40 - 3 * k));
    ui::WindowChanges taken;
    QRegion dirty;
    int step = 0;
    t.table.scene.ClearChanged();
    for (auto _ : state) {
        const double d = step++ % 2 ? -6 : 6;
        for (ui::Control* coin : coins) coin->Move(coin->left() + d, coin->top() + d * 2 / 3);
        main.TakeChanges(taken);
        dirty = ui::qt::ChangedRegion(t.painter, main, taken);
        QPainter p(&t.image);
        t.painter.Paint(p, main, &dirty);
        p.end();
        benchmark::DoNotOptimize(t.image.constBits());
    }
    // How much of the window a step repaints.
    double pixels = 0;
    for (const QRect& r : dirty) pixels += double(r.width()) * r.height();
    state.counters["pixels"] = pixels;
}

BENCHMARK_CAPTURE(FullRepaint, table_1024x768, platform::ScreenSize{1024, 768})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullRepaint, table_800x600, platform::ScreenSize{800, 600})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullRepaint, framed_1280x1024, platform::ScreenSize{1280, 1024})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(CoinStepRepaint)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KestraInitAssets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
