// The page panel on the browser engine, built as a module of its own (kestra_webpanel.so) that
// the client opens on the first page. The panel only ever goes to http and https addresses,
// reads no files, opens no windows (a page's own window goes to the system browser instead),
// downloads nothing and shows no script dialogs.

#include <QLoggingCategory>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/qt/WebPluginApi.h"

namespace kestra::platform::qt {
namespace {

Q_LOGGING_CATEGORY(lcWebModule, "kestra.web")

// What a page may fetch besides its web addresses: content it carries itself.
bool IsInlineContent(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

// Every request of the panel's pages, whatever asks for it: nothing but web addresses and
// inline content goes out (no files, no other schemes).
class WebOnlyRequests : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (IsPanelAddress(url) || IsInlineContent(url)) return;
        qCWarning(lcWebModule).noquote()
            << "web panel: blocked a request of scheme" << url.scheme();
        info.block(true);
    }
};

class PanelPage : public QWebEnginePage {
public:
    PanelPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

protected:
    // Links, redirects, scripts and forms, in every frame: only web addresses.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (IsPanelAddress(url)) return true;
        qCWarning(lcWebModule).noquote()
            << "web panel: refused a navigation of scheme" << url.scheme();
        return false;
    }
    // No window of the page's own: its address goes to the system browser (newWindowRequested).
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

void Lock(QWebEngineSettings* settings) {
    using S = QWebEngineSettings;
    settings->setAttribute(S::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(S::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(S::JavascriptCanOpenWindows, false);
    settings->setAttribute(S::JavascriptCanAccessClipboard, false);
    settings->setAttribute(S::PluginsEnabled, false);
    settings->setAttribute(S::PdfViewerEnabled, false);
    settings->setAttribute(S::FullScreenSupportEnabled, false);
    settings->setAttribute(S::ScreenCaptureEnabled, false);
    settings->setAttribute(S::NavigateOnDropEnabled, false);
    settings->setAttribute(S::AllowRunningInsecureContent, false);
    settings->setAttribute(S::AllowGeolocationOnInsecureOrigins, false);
    // The chat box keeps the keyboard when a page loads.
    settings->setAttribute(S::FocusOnNavigationEnabled, false);
    settings->setAttribute(S::AutoLoadIconsForPage, false);
}

class PanelView final : public WebView {
public:
    PanelView(QWidget* host, const WebViewEvents& events) : events_(events) {
        // Off the record: no cookies, cache or storage on disk.
        profile_ = new QWebEngineProfile();
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
        profile_->setUrlRequestInterceptor(new WebOnlyRequests(profile_));
        Lock(profile_->settings());
        QObject::connect(profile_, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest* download) {
                             qCWarning(lcWebModule) << "web panel: refused a download";
                             download->cancel();
                         });

        view_ = new QWebEngineView(host);
        view_->hide();
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->setAcceptDrops(false);
        auto* page = new PanelPage(profile_, view_);
        Lock(page->settings());
        view_->setPage(page);
        QObject::connect(page, &QWebEnginePage::loadingChanged, view_,
                         [this](const QWebEngineLoadingInfo& info) { Loading(info); });
        // A few navigations never ask (about:blank from a script): a page that left the web
        // anyway is stopped, and counts as failed.
        QObject::connect(page, &QWebEnginePage::urlChanged, view_, [this](const QUrl& url) {
            if (url.isEmpty() || IsPanelAddress(url)) return;
            qCWarning(lcWebModule).noquote()
                << "web panel: the page left for scheme" << url.scheme();
            view_->page()->triggerAction(QWebEnginePage::Stop);
            if (events_.pageDone) events_.pageDone(false);
        });
        QObject::connect(page, &QWebEnginePage::newWindowRequested, view_,
                         [this](QWebEngineNewWindowRequest& request) {
                             const QUrl address = request.requestedUrl();
                             if (!IsPanelAddress(address)) {
                                 qCWarning(lcWebModule).noquote()
                                     << "web panel: refused a window of scheme" << address.scheme();
                                 return;
                             }
                             if (events_.openOutside) events_.openOutside(address);
                         });
    }

    ~PanelView() override {
        // The page goes with its view, before the profile it uses.
        delete view_.data();
        delete profile_;
    }

    QWidget* widget() const override { return view_.data(); }

    void Navigate(const QUrl& address) override {
        if (view_ && IsPanelAddress(address)) view_->page()->load(address);
    }

private:
    // A page that loads is reported, and so is one that fails (an HTTP error status included).
    // A navigation that was cancelled (refused here, or dropped by the engine) leaves the page
    // that shows as it was: it only counts as a failure while no page has loaded yet.
    void Loading(const QWebEngineLoadingInfo& info) {
        using Info = QWebEngineLoadingInfo;
        switch (info.status()) {
            case Info::LoadStartedStatus:
                return;
            case Info::LoadSucceededStatus:
                loadedOnce_ = true;
                break;
            case Info::LoadStoppedStatus:
                qCInfo(lcWebModule).noquote()
                    << "web panel: a navigation was cancelled:" << info.errorString();
                if (loadedOnce_) return;
                break;
            case Info::LoadFailedStatus:
                qCWarning(lcWebModule).noquote()
                    << "web panel: the page did not load:" << info.errorDomain()
                    << info.errorCode();
                break;
        }
        if (events_.pageDone) events_.pageDone(info.status() == Info::LoadSucceededStatus);
    }

    WebViewEvents events_;
    bool loadedOnce_ = false;
    QWebEngineProfile* profile_ = nullptr;
    // Owned by the table window too: gone with it when the window goes first.
    QPointer<QWebEngineView> view_;
};

}  // namespace
}  // namespace kestra::platform::qt

extern "C" Q_DECL_EXPORT kestra::platform::qt::WebView* kestra_web_panel_create(
    int version, QWidget* host, const kestra::platform::qt::WebViewEvents* events) {
    using namespace kestra::platform::qt;
    if (version != kWebPluginVersion || !host || !events) return nullptr;
    return new PanelView(host, *events);
}
