#pragma once

#include <QHash>
#include <QPixmap>
#include <functional>

namespace kestra::ui::qt {

// The pixmap of each sprite id, decoded from its GIF on first use and kept.
class SpriteCache {
public:
    explicit SpriteCache(std::function<QString(int)> pathOf) : pathOf_(std::move(pathOf)) {}
    const QPixmap* Get(int id);

private:
    std::function<QString(int)> pathOf_;
    QHash<int, QPixmap> pixmaps_;
};

}  // namespace kestra::ui::qt
