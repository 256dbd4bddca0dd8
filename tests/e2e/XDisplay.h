#pragma once
// A private X server (Xvfb) for tests that need real windows and real key events, stopped when
// the object goes.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestra::e2e {

class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Starts Xvfb on a free display with a screen of this size; false when it cannot (Xvfb
    // missing, or it never came up).
    bool Start(int width, int height);
    // ":91"
    const QString& name() const { return name_; }

    // Starts a window manager (openbox) on the display and waits until it manages it; false
    // when it cannot.
    bool StartWindowManager();
    // Runs xdotool on this display; its standard output, trimmed, or nothing when it failed.
    std::optional<QString> XDoTool(const QStringList& arguments, int timeoutMs = 10000) const;
    // The same for any X tool (xprop, ...).
    std::optional<QString> Tool(const QString& program, const QStringList& arguments,
                                int timeoutMs = 10000) const;

private:
    QProcess server_;
    QProcess windowManager_;
    QString name_;
};

}  // namespace kestra::e2e
