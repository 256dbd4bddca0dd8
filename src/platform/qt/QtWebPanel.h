#pragma once
// The page panel of the table. The browser engine lives in a module of its own
// (WebPluginApi.h), opened on the first page only: until then the panel costs nothing. A module
// that is missing or refuses to start makes every page a failed one, and the log says why.

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Shell.h"
#include "platform/qt/WebPluginApi.h"

namespace kestra::platform::qt {

// Where the panel stands: the table window that holds it, its place there in window pixels,
// and whether the table shows it now.
struct WebPanelPlace {
    QWidget* host = nullptr;
    QRect rect;
    bool visible = false;
};

// What the browser engine is told about its sandbox before it starts: switched off only for a
// process that runs as root (the engine refuses to start there otherwise); any other process
// keeps it, even when its environment asked to switch it off.
enum class SandboxChange { None, SwitchOff, KeepOn };
SandboxChange SandboxChangeFor(bool root, bool switchOffAsked);

class QtWebPanel : public WebPanel {
public:
    QtWebPanel(Shell& shell, QString pluginPath);
    ~QtWebPanel() override;

    // How to find the panel's place; asked again each time the table window repaints.
    void SetPlacement(std::function<WebPanelPlace()> place) { place_ = std::move(place); }

    // Only http and https addresses; the first one opens the module and makes the view.
    void Navigate(const QString& address) override;
    void OnPageDone(std::function<void(bool loaded)> report) override {
        report_ = std::move(report);
    }

    // Whether the module has been opened (it never is before the first page).
    bool Started() const { return library_ != nullptr; }

private:
    bool Start();
    void Fail(const QString& why);
    void Report(bool loaded);
    void PlaceSoon();
    void Place();
    void OpenOutside(const QUrl& address);

    Shell& shell_;
    QString pluginPath_;
    std::function<WebPanelPlace()> place_;
    std::function<void(bool)> report_;
    bool failed_ = false;
    bool placing_ = false;
    // Never unloaded: the engine's own threads and exit handlers live in it until the end.
    std::unique_ptr<QLibrary> library_;
    WebViewEvents events_;
    std::unique_ptr<WebView> view_;
    QPointer<QWidget> host_;
    std::unique_ptr<QObject> watch_;
    QObject context_;
};

}  // namespace kestra::platform::qt
