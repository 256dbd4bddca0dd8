#pragma once
// Reading a client's Scene dump (JSON): a window, a control of a window, and whether the table
// shows all four players.

#include <QJsonObject>
#include <QString>

namespace kestra::e2e {

inline QJsonObject WindowOf(const QJsonObject& scene, const QString& window) {
    return scene["windows"].toObject()[window].toObject();
}

inline QJsonObject Control(const QJsonObject& scene, const QString& window, const QString& name) {
    return WindowOf(scene, window)["controls"].toObject()[name].toObject();
}

inline bool Seated(const QJsonObject& scene) {
    for (int pos = 0; pos < 4; ++pos)
        if (Control(scene, "MainForm", QStringLiteral("Nid[%1]").arg(pos))["caption"]
                .toString()
                .isEmpty())
            return false;
    return true;
}

}  // namespace kestra::e2e
