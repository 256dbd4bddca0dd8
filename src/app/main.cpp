// The Kestra table client: builds the Qt platform, the client and its window, then runs.

#include <QApplication>

#include "app/ScrubArguments.h"
#include "app/SignalWatch.h"
#include "audio/TableSound.h"
#include "client/Client.h"
#include "diag/SceneDump.h"
#include "launch/LaunchFields.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtBasics.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtFiles.h"
#include "platform/qt/QtInstanceLock.h"
#include "platform/qt/QtSoundDevice.h"
#include "platform/qt/QtSpriteStore.h"
#include "platform/qt/QtTcpSocket.h"
#include "platform/qt/QtWebPanel.h"
#include "platform/qt/UnixLobbyLink.h"
#include "ui/qt/SceneViews.h"

#ifdef KESTRA_HAVE_ASSETS
#include "KestraAssets.h"
#endif

using namespace kestra;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
#ifdef KESTRA_HAVE_ASSETS
    KestraInitAssets();
#endif
    namespace pq = platform::qt;
    pq::QtApp app;
    pq::QtEventLoop loop(app);
    pq::QtScreen screen;
    pq::QtRandom random;
    pq::QtTcpSocket socket(app);
    pq::QtDialogs dialogs(qEnvironmentVariable("KESTRA_DIALOG_LOG"));
    pq::QtFiles files(QCoreApplication::applicationDirPath(), pq::ClientStateFolder());
    pq::QtInstanceLock lock;
    pq::QtSpriteStore sprites;
    pq::UnixLobbyLink lobby(app);
    pq::QtSoundDevice sound;
    pq::QtShell shell;
    // The browser engine is opened from its module on the first page only.
    pq::QtWebPanel web(shell, QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                  QLatin1String(pq::kWebPluginFile));
    platform::Platform platform{loop, loop,    screen, random, socket, dialogs, files,
                                lock, sprites, app,    lobby,  sound,  shell,   web};

    // The table's sounds play through the Qt device.
    audio::TableSound gameSound(sound, QCoreApplication::applicationDirPath());
    client::Client client(platform, gameSound);
    client.table().operatorSite = qEnvironmentVariable("KESTRA_OPERATOR_SITE");
    ui::qt::SpriteCache spriteCache(&pq::QtSpriteStore::Path);
    ui::qt::SceneViews views(client.scene(), spriteCache);
    // The page stands in the table window where the Scene puts WebBrowser1, when it shows it.
    web.SetPlacement([&] {
        const ui::Window& table = client.scene().main();
        const ui::Control* panel = table.Find("WebBrowser1");
        ui::qt::WindowView* host = views.ViewOf(QStringLiteral("MainForm"));
        if (!panel || !host) return pq::WebPanelPlace{};
        return pq::WebPanelPlace{host, ui::qt::PlaceInWindow(table, *panel).toAlignedRect(),
                                 panel->visible()};
    });
    views.events.mainStateChanged = [&](ui::WindowState state) {
        platform::Guard([&] { client.MainFormResized(state); });
    };
    views.events.click = [&](const QString& window, const QString& control, int index) {
        platform::Guard([&] { client.Click(window, control, index); });
    };
    views.events.selectLine = [&](const QString& window, const QString& control, int index,
                                  int line) { client.SelectLine(window, control, index, line); };
    views.events.scrollList = [&](const QString& window, const QString& control, int index,
                                  int topLine) {
        client.ScrollList(window, control, index, topLine);
    };
    views.events.doubleClick = [&](const QString& window, const QString& control, int index) {
        platform::Guard([&] { client.DoubleClick(window, control, index); });
    };
    views.events.key = [&](const QString& window, int key) {
        platform::Guard([&] { client.KeyDown(window, key); });
    };
    views.events.boxKey = [&](const QString& window, const QString& control, int index, int key,
                              int caret) {
        bool used = false;
        platform::Guard([&] { used = client.BoxKey(window, control, index, key, caret); });
        return used;
    };
    views.events.boxEdited = [&](const QString& window, const QString& control, int index,
                                 const QString& text, int caret) {
        platform::Guard([&] { client.BoxEdited(window, control, index, text, caret); });
    };
    views.events.activated = [&](const QString& window) {
        platform::Guard([&] { client.Activated(window); });
    };
    views.events.mouseMove = [&](const QString& window, const QString& control, int index) {
        platform::Guard([&] { client.MouseMove(window, control, index); });
    };
    views.events.mouseDown = [&](const QString& window, const QString& control, int index,
                                 int button) {
        platform::Guard([&] { client.MouseDown(window, control, index, button); });
    };
    views.events.mouseUp = [&](const QString& window, const QString& control, int index,
                               int button) {
        platform::Guard([&] { client.MouseUp(window, control, index, button); });
    };
    views.events.mainClosed = [&] { platform::Guard([&] { client.Unload(); }); };
    loop.SetRepaint([&] { views.SyncNow(); });

    const QString dumpPath = qEnvironmentVariable("KESTRA_SCENE_DUMP");
    std::function<void()> dump;
    if (!dumpPath.isEmpty()) {
        dump = [&] {
            std::optional<diag::MessageBoxState> box;
            if (dialogs.open())
                box = diag::MessageBoxState{dialogs.open()->title, dialogs.open()->text};
            diag::WriteSceneDump(dumpPath, client.scene(), box);
            // A picture of the table beside the data, for people to look at.
            views.SyncNow();
            if (ui::qt::WindowView* table = views.ViewOf(QStringLiteral("MainForm")))
                table->grab().save(dumpPath + QStringLiteral(".png"));
        };
    }
    app::SignalWatch signalWatch(dump, [&] { platform::Guard([&] { client.Unload(); }); });

    // The line is read once; then its secrets leave the process list.
    const QString launchLine = launch::JoinLaunchLine(QCoreApplication::arguments().mid(1));
    app::ScrubLaunchSecrets(argc, argv);
    platform::Guard([&] { client.Load(launchLine); });
    if (app.Ended()) return app.exitCode();
    const int code = QApplication::exec();
    return app.Ended() ? app.exitCode() : code;
}
