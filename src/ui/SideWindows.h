#pragma once
// The small windows beside the table (score board, leaderboard, round details, message window),
// each created with its design the first time anything touches it.

#include <QString>

#include "ui/Scene.h"

namespace kestra::ui {

// "Score", "Hero", "frmMingXi" or "ChuPai"; created hidden, with its controls, on first use.
Window& SideWindow(Scene& scene, const QString& name);
// The message window ChuPai shows `text`, on top and centred on the table window.
void ShowMessage(Scene& scene, const QString& text);
void HideMessage(Scene& scene);

}  // namespace kestra::ui
