#pragma once
// A private Wayland compositor (weston, headless) for tests that need a real compositor, stopped
// when the object goes. What is on its screen is read from weston's own scene graph.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace kestra::e2e {

class WestonDisplay {
public:
    // A window on the screen: a top-level surface in one of the compositor's layers.
    struct View {
        QString title;
        qint64 pid = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    WestonDisplay() = default;
    ~WestonDisplay();
    WestonDisplay(const WestonDisplay&) = delete;
    WestonDisplay& operator=(const WestonDisplay&) = delete;

    // What is missing to run one (weston, its debug tool, Qt's Wayland platform); empty when
    // nothing is.
    static QString Missing();
    // Starts the compositor with a screen of this size; false when it never came up.
    bool Start(int width, int height);
    // The environment of a Qt program that shows its windows on this compositor.
    QProcessEnvironment Environment(QProcessEnvironment base) const;
    // The top-level windows on the screen now, topmost first (a minimised window is in none of
    // the compositor's layers).
    std::vector<View> TopLevels() const;

private:
    QTemporaryDir runtime_;
    QProcess server_;
    QString socket_ = QStringLiteral("wayland-kestra-test");
};

}  // namespace kestra::e2e
