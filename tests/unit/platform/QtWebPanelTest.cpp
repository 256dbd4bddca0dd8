// The page panel's loader on the real Qt platform: which addresses it takes, what it tells the
// browser engine about its sandbox, and how a module that cannot be used ends as a failed page.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/qt/QtWebPanel.h"
#include "ui/qt/QtTestApp.h"

namespace kestra::test {
namespace {

using platform::qt::IsPanelAddress;
using platform::qt::QtWebPanel;
using platform::qt::SandboxChange;
using platform::qt::SandboxChangeFor;
using platform::qt::WebPanelPlace;

// Pairs an address with whether IsPanelAddress should accept it.
struct AddressCase {
    const char* address;
    bool taken;
};

// Accepted addresses are http or https, with the scheme matched without case and a non-empty host.
// An empty host, any other scheme, a scheme-relative address and the empty string are all refused.
TEST(WebPanelAddress, OnlyWebAddressesWithAHost) {
    const AddressCase cases[] = {
        {"http://ads.example/kst/panel.php?t=1", true},
        {"https://127.0.0.1:8443/", true},
        {"HTTP://ads.example/", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"ftp://ads.example/", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"about:blank", false},
        {"mailto:someone@example.org", false},
        {"//ads.example/relative", false},
        {"", false},
    };
    // Each address is parsed in QUrl's strict mode, so text QUrl would otherwise tolerate or
    // repair reaches IsPanelAddress as it is.
    for (const AddressCase& c : cases)
        EXPECT_EQ(IsPanelAddress(QUrl(QString::fromUtf8(c.address), QUrl::StrictMode)), c.taken)
            << c.address;
}

// A true first argument gives SwitchOff whatever the second says. With a false first argument, a
// true second one gives KeepOn and a false one gives None.
TEST(WebPanelSandbox, SwitchedOffOnlyForRoot) {
    EXPECT_EQ(SandboxChangeFor(true, false), SandboxChange::SwitchOff);
    EXPECT_EQ(SandboxChangeFor(true, true), SandboxChange::SwitchOff);
    EXPECT_EQ(SandboxChangeFor(false, false), SandboxChange::None);
    EXPECT_EQ(SandboxChangeFor(false, true), SandboxChange::KeepOn)
        << "a user's environment does not switch the sandbox off";
}

// Collects the log lines of the test.
std::vector<QString>* gLog = nullptr;
// Installed as Qt's message handler for the life of a fixture. Messages arrive only while gLog
// points at a fixture's log; any that come at other times are dropped.
void CollectWebMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (gLog) gLog->push_back(text);
}

class WebPanelLoader : public ::testing::Test {
protected:
    // The Qt application must exist before the QWidget is made. Each variable is saved as an
    // optional, so unset and set-to-empty stay distinct when they are put back.
    WebPanelLoader() {
        EnsureQtApp();
        table = std::make_unique<QWidget>();
        // Starting the engine changes these in the process: put them back afterwards.
        for (const char* name : {"QTWEBENGINE_DISABLE_SANDBOX", "QTWEBENGINE_CHROMIUM_FLAGS"})
            saved_.push_back({name, qEnvironmentVariableIsSet(name)
                                        ? std::optional<QByteArray>(qgetenv(name))
                                        : std::nullopt});
        // gLog is set before the handler is installed, so the first message already has somewhere
        // to go.
        gLog = &log;
        // The previous handler is kept so the destructor can reinstall it.
        previous_ = qInstallMessageHandler(CollectWebMessage);
    }
    ~WebPanelLoader() override {
        // The old handler goes back first, so CollectWebMessage is no longer called by the time
        // gLog is cleared. Variables that were unset before the test are unset again.
        qInstallMessageHandler(previous_);
        gLog = nullptr;
        for (const auto& [name, value] : saved_) value ? qputenv(name, *value) : qunsetenv(name);
    }

    // Each OnPageDone result is appended to reports. With withTable false, no placement is given,
    // which is the case NoTableWindowIsAFailedPage tests.
    void Make(const QString& pluginPath, bool withTable = true) {
        panel = std::make_unique<QtWebPanel>(shell, pluginPath);
        panel->OnPageDone([this](bool loaded) { reports.push_back(loaded); });
        if (withTable)
            panel->SetPlacement([this] {
                // The placement puts the view on the fixture's table widget, which
                // ALibraryWithoutTheEntryPointIsAFailedPage checks for children.
                return WebPanelPlace{table.get(), {2, 2, 78, 76}, false};
            });
    }
    // Lets the panel's queued work run.
    void Settle(int ms = 200) {
        // Waits in real time, not on a virtual clock, handling events in slices of up to 20 ms
        // until ms have passed.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Matches a substring against every collected log line.
    bool Logged(const QString& part) const {
        for (const QString& line : log)
            if (line.contains(part)) return true;
        return false;
    }

    // Records the addresses it is asked to open instead of opening them.
    struct NoShell : platform::Shell {
        std::vector<QString> opened;
        void OpenUrl(const QString& address) override { opened.push_back(address); }
    } shell;
    std::unique_ptr<QWidget> table;
    std::unique_ptr<QtWebPanel> panel;
    std::vector<bool> reports;
    std::vector<QString> log;

private:
    // Holds each variable's name with its saved value; nullopt means it was unset.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
    QtMessageHandler previous_ = nullptr;
};

// Every address here is refused before the module path is used. So the module is never started, no
// page result is reported, and the refusal of the file scheme is logged.
TEST_F(WebPanelLoader, OtherAddressesNeverOpenTheModule) {
    Make(QStringLiteral("/nonexistent/kestra_webpanel.so"));
    for (const char* address : {"file:///etc/passwd", "ftp://ads.example/", "javascript:x", ""})
        panel->Navigate(QString::fromUtf8(address));
    Settle();
    EXPECT_FALSE(panel->Started());
    EXPECT_TRUE(reports.empty()) << "a refused address is no page at all";
    EXPECT_TRUE(Logged("refused a navigation of scheme file"));
}

TEST_F(WebPanelLoader, AMissingModuleIsAFailedPageEveryTime) {
    Make(QStringLiteral("/nonexistent/kestra_webpanel.so"));
    panel->Navigate(QStringLiteral("http://ads.example/"));
    // The failure is reported from queued work, not from inside Navigate. It shows only after
    // Settle runs the event loop.
    EXPECT_TRUE(reports.empty()) << "nothing happens inside the handler that asked";
    Settle();
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_FALSE(panel->Started());
    EXPECT_TRUE(Logged("is missing")) << "the log says why";

    // A second navigation reports a second failure, so the first one does not leave the panel
    // silent.
    panel->Navigate(QStringLiteral("https://ads.example/again"));
    Settle();
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
}

TEST_F(WebPanelLoader, AModuleThatIsNoLibraryIsAFailedPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kestra_webpanel.so"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file with the module's name whose content is plain text, so loading it as a library fails.
    file.write("not a library");
    file.close();
    Make(path);
    panel->Navigate(QStringLiteral("http://ads.example/"));
    Settle();
    EXPECT_FALSE(panel->Started());
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(Logged("cannot open its module"));
}

// Qt's own core library: loaded already, and without the panel's entry point.
QString LibraryWithoutEntryPoint() {
    // The path is built from Qt's library folder and the Linux file name of the core library. The
    // test that uses it first asserts that the file exists.
    return QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
}

TEST_F(WebPanelLoader, ALibraryWithoutTheEntryPointIsAFailedPage) {
    ASSERT_TRUE(QFile::exists(LibraryWithoutEntryPoint()));
    Make(LibraryWithoutEntryPoint());
    panel->Navigate(QStringLiteral("http://ads.example/"));
    Settle();
    // Started is true here because the library itself opens; only the entry point is missing. No
    // child widget may be left on the table.
    EXPECT_TRUE(panel->Started());
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(Logged("has no entry point"));
    EXPECT_TRUE(table->children().isEmpty());
}

TEST_F(WebPanelLoader, NoTableWindowIsAFailedPage) {
    Make(LibraryWithoutEntryPoint(), false);
    panel->Navigate(QStringLiteral("http://ads.example/"));
    Settle();
    // The same library that starts in the test above stays unloaded here, because no placement was
    // given.
    EXPECT_FALSE(panel->Started()) << "nothing is loaded without a window to hold the view";
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(Logged("table window"));
}

}  // namespace
}  // namespace kestra::test
