#include "platform/qt/QtWebPanel.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include "platform/App.h"

#if QT_CONFIG(opengl)
#include <QOpenGLContext>
// Qt GUI's setter of the context that later contexts share with: exported, though not in the
// public headers. The browser engine reads that context when it starts.
void qt_gl_set_global_share_context(QOpenGLContext* context);
#endif

namespace kestra::platform::qt {

namespace {

Q_LOGGING_CATEGORY(lcWeb, "kestra.web")

constexpr char kSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char kEngineFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// Calls `changed` whenever the table window repaints, resizes or shows: the Scene may have
// moved, shown or hidden the panel.
class HostWatch : public QObject {
public:
    explicit HostWatch(std::function<void()> changed) : changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
            case QEvent::Resize:
            case QEvent::Show:
                changed_();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};

// The browser engine draws with contexts shared with one global context. Its library makes
// that context itself only when it is loaded before the application exists; making it at
// start-up instead would cost every table a graphics context (about 60 MiB and half a second
// under Xvfb) that only a page needs. So it is made here, before the module is opened, as the
// engine's library would have made it, and let go the same way at the end.
#if QT_CONFIG(opengl)
void ReleaseSharedContext() {
    QOpenGLContext* context = QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}
#endif

void ShareGraphicsContexts() {
#if QT_CONFIG(opengl)
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext;
    if (!context->create())
        qCWarning(lcWeb) << "web panel: no OpenGL context, the page is drawn in software";
    qt_gl_set_global_share_context(context);
    qAddPostRoutine(ReleaseSharedContext);
#endif
}

}  // namespace

SandboxChange SandboxChangeFor(bool root, bool switchOffAsked) {
    if (root) return SandboxChange::SwitchOff;
    return switchOffAsked ? SandboxChange::KeepOn : SandboxChange::None;
}

QtWebPanel::QtWebPanel(Shell& shell, QString pluginPath)
    : shell_(shell), pluginPath_(std::move(pluginPath)) {}

QtWebPanel::~QtWebPanel() {
    watch_.reset();
    view_.reset();
}

void QtWebPanel::Navigate(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!IsPanelAddress(url)) {
        qCWarning(lcWeb).noquote() << "web panel: refused a navigation of scheme" << url.scheme();
        return;
    }
    // The view is made, and the engine started, once the handler that asked has finished.
    QTimer::singleShot(0, &context_, [this, url] {
        if (failed_ || (!view_ && !Start())) {
            Report(false);
            return;
        }
        view_->Navigate(url);
    });
}

bool QtWebPanel::Start() {
    const WebPanelPlace place = place_ ? place_() : WebPanelPlace{};
    if (!place.host) {
        Fail(QStringLiteral("the table window is not there to hold it"));
        return false;
    }
    switch (SandboxChangeFor(geteuid() == 0, qEnvironmentVariableIsSet(kSandboxVariable))) {
        case SandboxChange::SwitchOff:
            qputenv(kSandboxVariable, "1");
            qCWarning(lcWeb) << "web panel: the client runs as root, so the browser engine runs "
                                "without its sandbox";
            break;
        case SandboxChange::KeepOn:
            qunsetenv(kSandboxVariable);
            qCWarning(lcWeb).noquote()
                << "web panel: ignoring" << kSandboxVariable
                << "- the browser engine keeps its sandbox unless the client runs as root";
            break;
        case SandboxChange::None:
            break;
    }
    // The engine would also take its switches from the program's arguments, which come from
    // the lobby's launch line: with this variable set it takes them from the environment only.
    if (!qEnvironmentVariableIsSet(kEngineFlagsVariable)) qputenv(kEngineFlagsVariable, "");

    auto library = std::make_unique<QLibrary>(pluginPath_);
    if (!QLibrary::isLibrary(pluginPath_) || !QFileInfo::exists(pluginPath_)) {
        Fail(QStringLiteral("its module %1 is missing").arg(pluginPath_));
        return false;
    }
    ShareGraphicsContexts();
    if (!library->load()) {
        Fail(QStringLiteral("cannot open its module: %1").arg(library->errorString()));
        return false;
    }
    const auto create = reinterpret_cast<CreateWebViewFunction>(library->resolve(kWebPluginEntry));
    library_ = std::move(library);
    if (!create) {
        Fail(QStringLiteral("its module %1 has no entry point").arg(pluginPath_));
        return false;
    }
    events_.pageDone = [this](bool loaded) { Report(loaded); };
    events_.openOutside = [this](const QUrl& address) { OpenOutside(address); };
    view_.reset(create(kWebPluginVersion, place.host, &events_));
    if (!view_) {
        Fail(QStringLiteral("its module %1 is of another version").arg(pluginPath_));
        return false;
    }
    host_ = place.host;
    watch_ = std::make_unique<HostWatch>([this] { PlaceSoon(); });
    host_->installEventFilter(watch_.get());
    PlaceSoon();
    return true;
}

void QtWebPanel::Fail(const QString& why) {
    failed_ = true;
    qCWarning(lcWeb).noquote() << "web panel: no page can be shown:" << why;
}

void QtWebPanel::Report(bool loaded) {
    if (report_) Guard([&] { report_(loaded); });
}

// Placing runs after the repaint that asked for it, never inside it.
void QtWebPanel::PlaceSoon() {
    if (placing_) return;
    placing_ = true;
    QTimer::singleShot(0, &context_, [this] {
        placing_ = false;
        Place();
    });
}

void QtWebPanel::Place() {
    QWidget* widget = view_ ? view_->widget() : nullptr;
    if (!widget || !place_) return;
    const WebPanelPlace place = place_();
    if (place.host != host_) return;
    if (widget->geometry() != place.rect) widget->setGeometry(place.rect);
    if (widget->isHidden() == place.visible) {
        widget->setVisible(place.visible);
        if (place.visible) widget->raise();
    }
}

void QtWebPanel::OpenOutside(const QUrl& address) {
    if (!IsPanelAddress(address)) return;
    qCInfo(lcWeb) << "web panel: a page's own window goes to the system browser";
    shell_.OpenUrl(address.toString(QUrl::FullyEncoded));
}

}  // namespace kestra::platform::qt
