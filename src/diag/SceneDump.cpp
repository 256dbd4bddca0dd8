/*
 * Turns a ui::Scene into an indented JSON document. Each window becomes an object keyed by its
 * name, holding its geometry, caption, visibility and state, and its controls keyed by name and
 * index. The open message box, if there is one, goes beside the windows. WriteSceneDump passes
 * SceneToJson's bytes through QSaveFile, so the target file changes only when commit succeeds.
 */
#include "diag/SceneDump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kestra::diag {

namespace {

// Gives the JSON name for each control kind. The return after the switch catches a value outside
// the enumerators, which is reported as a picture.
const char* KindName(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::Picture:
            return "picture";
        case ui::ControlKind::Label:
            return "label";
        case ui::ControlKind::List:
            return "list";
        case ui::ControlKind::TextBox:
            return "textbox";
        case ui::ControlKind::Button:
            return "button";
    }
    return "picture";
}

// Every control carries the same common fields, and a list adds its lines and selected index. The
// colour is widened to qint64 so its unsigned 32-bit value converts to a QJsonValue without
// ambiguity.
QJsonObject ControlJson(const ui::Control& c) {
    QJsonObject o{{"kind", KindName(c.kind())},
                  {"visible", c.visible()},
                  {"enabled", c.enabled()},
                  {"left", c.left()},
                  {"top", c.top()},
                  {"width", c.width()},
                  {"height", c.height()},
                  {"z", c.z()},
                  {"sprite", c.sprite()},
                  {"picture", c.picture()},
                  {"caption", c.caption()},
                  {"colour", static_cast<qint64>(c.colour())},
                  {"fontSize", c.fontSize()}};
    if (c.kind() == ui::ControlKind::List) {
        o.insert("lines", QJsonArray::fromStringList(c.lines()));
        o.insert("selected", c.selected());
    }
    return o;
}

QJsonObject WindowJson(const ui::Window& w) {
    QJsonObject controls;
    for (const auto& [key, control] : w.controls())
        controls.insert(ui::Window::Key(key.name, key.index), ControlJson(*control));
    const auto& g = w.geometry();
    // Any window state other than Minimized is written as "normal".
    return {{"name", w.name()},
            {"caption", w.caption()},
            {"visible", w.visible()},
            {"state", w.state() == ui::WindowState::Minimized ? "minimized" : "normal"},
            {"left", g.left},
            {"top", g.top},
            {"width", g.width},
            {"height", g.height},
            {"controls", controls}};
}

}  // namespace

QByteArray SceneToJson(const ui::Scene& scene, const std::optional<MessageBoxState>& openBox) {
    QJsonObject windows;
    for (const auto& [name, window] : scene.windows()) windows.insert(name, WindowJson(*window));
    QJsonObject root{{"windows", windows}};
    // Without an open box the messageBox key is still present and holds JSON null, so readers can
    // rely on the key existing.
    root.insert("messageBox", openBox ? QJsonValue(QJsonObject{{"title", openBox->title},
                                                               {"text", openBox->text}})
                                      : QJsonValue());
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool WriteSceneDump(const QString& path, const ui::Scene& scene,
                    const std::optional<MessageBoxState>& openBox) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(SceneToJson(scene, openBox));
    // Returns false when open or commit fails; in either case the target keeps its earlier
    // content.
    return file.commit();
}

}  // namespace kestra::diag
