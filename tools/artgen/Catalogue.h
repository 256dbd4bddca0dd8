// The sprite ids the client loads, with the size each GIF must have, and the
// window-design pictures with theirs. Shared by the generator (which checks
// every drawing against it) and by the tests (which check the compiled files).
#pragma once

#include <QSize>
#include <QString>

#include <map>
#include <vector>

namespace artgen {

// Every sprite id, mapped to its width and height in pixels.
const std::map<int, QSize>& spriteCatalogue();

struct DesignEntry {
    QString file;  // path below the assets folder's "design" directory
    QSize size;
    QString shows;  // one line for the README
};

// Every picture of the window design, in README order.
const std::vector<DesignEntry>& designCatalogue();

}  // namespace artgen
