// Painting the table: one full repaint of the seated 1024 x 768 table (wall, 40 coins, every
// label) into an offscreen image, and the repaint of the area one moving coin touches in a
// coin step.

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "KestraAssets.h"
#include "SeatedTable.h"
#include "platform/qt/QtSpriteStore.h"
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

// One coin step: the coin moves a few pixels; the view repaints what it covered and covers.
void CoinStepRepaint(benchmark::State& state) {
    PaintedTable t({1024, 768});
    ui::Control& coin = t.table.scene.main().At("imgCoin", 40);
    int step = 0;
    for (auto _ : state) {
        const QRectF before(coin.left(), coin.top(), coin.width(), coin.height());
        coin.Move(coin.left() + (step % 2 ? -6 : 6), coin.top() + (step % 2 ? -4 : 4));
        ++step;
        const QRectF dirty =
            before.united(QRectF(coin.left(), coin.top(), coin.width(), coin.height()));
        QPainter p(&t.image);
        t.painter.Paint(p, t.table.scene.main(), &dirty);
        p.end();
        benchmark::DoNotOptimize(t.image.constBits());
    }
}

BENCHMARK_CAPTURE(FullRepaint, table_1024x768, platform::ScreenSize{1024, 768})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullRepaint, table_800x600, platform::ScreenSize{800, 600})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullRepaint, framed_1280x1024, platform::ScreenSize{1280, 1024})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(CoinStepRepaint)->Unit(benchmark::kMicrosecond);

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
