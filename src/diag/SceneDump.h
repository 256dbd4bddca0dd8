#pragma once
// The whole Scene as JSON, for tests and support: every window and every control by name.

#include <QByteArray>
#include <QString>
#include <optional>

#include "ui/Scene.h"

namespace kestra::diag {

struct MessageBoxState {
    QString title, text;
};

QByteArray SceneToJson(const ui::Scene& scene, const std::optional<MessageBoxState>& openBox);

// Writes the dump atomically: a temporary file beside the target, then a rename.
bool WriteSceneDump(const QString& path, const ui::Scene& scene,
                    const std::optional<MessageBoxState>& openBox);

}  // namespace kestra::diag
