#pragma once
// The two system message lists under the table (Sysmsg(0) and Sysmsg(1)).

#include <QString>

#include "ui/Scene.h"

namespace kestra::table {

// The first (0) or second (1) system message list.
inline ui::Control& Sysmsg(ui::Window& main, int index) {
    return main.Add("Sysmsg", index, ui::ControlKind::List);
}

// Empties the list, then adds the line.
inline void ShowOnlyLine(ui::Control& list, const QString& line) {
    list.ClearLines();
    list.AddLine(line);
}

}  // namespace kestra::table
