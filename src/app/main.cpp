// The Kestra table client: builds the Qt platform, the client and its window, then runs.

#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "app/InfoOptions.h"
#include "app/PictureWriter.h"
#include "app/ScrubArguments.h"
#include "app/SignalWatch.h"
#include "app/ViewWiring.h"
#include "audio/TableSound.h"
#include "client/Client.h"
#include "diag/SceneDump.h"
#include "launch/LaunchFields.h"
#include "platform/TurnTakingLobby.h"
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
#include "ui/qt/CaretRest.h"
#include "ui/qt/SceneViews.h"
#include "ui/qt/WindowSystem.h"

#ifdef KESTRA_HAVE_ASSETS
#include "KestraAssets.h"
#endif

using namespace kestra;

int main(int argc, char** argv) {
    // Answered before Qt starts, so that they work without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto info = app::InfoRequested(arguments, QStringLiteral(KESTRA_VERSION))) {
        std::fputs(info->toLocal8Bit().constData(), stdout);
        return 0;
    }
    // On X, paints put through shared memory bring the server's completion events back: while
    // the table idles with the chat box's caret blinking, that triples the wake-ups (a bare
    // line edit's too). The table's paints are small and go through the connection instead.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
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
    pq::UnixLobbyLink lobbyLink(app);
    // Where the table window's map cannot be confirmed at once, the lobby is minimised only
    // once the table window is on the screen.
    platform::TurnTakingLobby turns(lobbyLink);
    const bool takeTurns = !ui::qt::CurrentWindowSystem().confirmsMinimise;
    platform::LobbyLink& lobby = takeTurns ? static_cast<platform::LobbyLink&>(turns) : lobbyLink;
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
    // A table idling with the chat box focused does not wake for the caret's blink for ever.
    ui::qt::CaretRest caretRest;
    // A table larger than the screen's free area is drawn smaller, to fit it.
    const QScreen* screenShown = QGuiApplication::primaryScreen();
    ui::qt::SceneViews views(client.scene(), spriteCache,
                             screenShown ? screenShown->availableGeometry() : QRect());
    // The page stands in the table window where the Scene puts WebBrowser1, when it shows it.
    web.SetPlacement([&] {
        const ui::Window& table = client.scene().main();
        const ui::Control* panel = table.Find("WebBrowser1");
        ui::qt::WindowView* host = views.ViewOf(QStringLiteral("MainForm"));
        if (!panel || !host) return pq::WebPanelPlace{};
        return pq::WebPanelPlace{host,
                                 host->ToView(ui::qt::PlaceInWindow(table, *panel)).toAlignedRect(),
                                 panel->visible()};
    });
    app::ConnectViews(views.events, client);
    if (takeTurns) views.events.mainOnScreen = [&](bool shown) { turns.SetTableShown(shown); };
    loop.SetRepaint([&] { views.SyncNow(); });

    const QString dumpPath = qEnvironmentVariable("KESTRA_SCENE_DUMP");
    // A tool that watches the client's memory leaves the picture out: encoding it leaves a
    // few MiB of heap behind the first times.
    const bool dumpPicture =
        qEnvironmentVariable("KESTRA_SCENE_DUMP_PICTURE") != QLatin1String("0");
    std::function<void()> dump;
    app::PictureWriter pictures;
    if (!dumpPath.isEmpty()) {
        dump = [&] {
            std::optional<diag::MessageBoxState> box;
            if (dialogs.open())
                box = diag::MessageBoxState{dialogs.open()->title, dialogs.open()->text};
            diag::WriteSceneDump(dumpPath, client.scene(), box);
            if (!dumpPicture) return;
            // A picture of the table beside the data, for people to look at; written aside, as
            // encoding it takes far longer than taking it.
            views.SyncNow();
            if (ui::qt::WindowView* table = views.ViewOf(QStringLiteral("MainForm")))
                pictures.Save(table->grab().toImage(), dumpPath + QStringLiteral(".png"));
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
