#pragma once
// What the client and the page panel's module (platform/qt/web) agree on. The module holds
// everything that needs the browser engine; the client opens it only when the first page is to
// be shown, so a table without a page never loads or starts the engine.

#include <QUrl>
#include <functional>

class QWidget;

namespace kestra::platform::qt {

// The module's file in the program folder, and its one entry point.
inline constexpr char kWebPluginFile[] = "kestra_webpanel.so";
inline constexpr char kWebPluginEntry[] = "kestra_web_panel_create";
// Raised whenever the interface below changes; a module of another version is refused.
inline constexpr int kWebPluginVersion = 1;

// The only addresses the panel ever goes to, or hands to the system browser: http and https
// with a host.
inline bool IsPanelAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
            scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0);
}

// What the page reports.
struct WebViewEvents {
    // Each navigation of the page ends: loaded (true) or failed (false).
    std::function<void(bool loaded)> pageDone;
    // The page asked for a window of its own for this address (checked by the caller).
    std::function<void(const QUrl& address)> openOutside;
};

// One page view, a child widget of the table window that it was made for.
class WebView {
public:
    virtual ~WebView() = default;
    // The view's widget; nothing once its table window is gone.
    virtual QWidget* widget() const = 0;
    virtual void Navigate(const QUrl& address) = 0;
};

// The entry point's type: a hidden view inside `host`, or nothing for another version.
using CreateWebViewFunction = WebView* (*)(int version, QWidget* host, const WebViewEvents* events);

}  // namespace kestra::platform::qt
