// Renders a seated table, offscreen, on the screens the table is laid out for:
//   kestra-render <folder>   writes table-<width>x<height>.png for 1024 x 768, 800 x 600,
//                            1280 x 1024 (a framed window) and 1152 x 600 (framed, reduced)

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "KestraAssets.h"
#include "RenderTable.h"
#include "SeatedTable.h"
#include "platform/qt/QtSpriteStore.h"
#include "ui/qt/SpriteCache.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KestraInitAssets();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    using namespace kestra;
    platform::qt::QtSpriteStore store;
    ui::qt::SpriteCache cache(&platform::qt::QtSpriteStore::Path);
    const platform::ScreenSize screens[] = {{1024, 768}, {800, 600}, {1280, 1024}, {1152, 600}};
    for (const platform::ScreenSize& screen : screens) {
        render::SeatedTable table;
        render::BuildSeatedTable(table, screen, store, 14);
        ui::qt::ScenePainter painter(cache);
        const QImage image = render::RenderScreen(painter, table.scene.main(), screen);
        const QString path =
            QStringLiteral("%1/table-%2x%3.png").arg(folder).arg(screen.width).arg(screen.height);
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
