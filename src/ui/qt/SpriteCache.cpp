#include "ui/qt/SpriteCache.h"

namespace kestra::ui::qt {

const QPixmap* SpriteCache::Get(int id) {
    auto it = pixmaps_.find(id);
    if (it == pixmaps_.end()) it = pixmaps_.insert(id, QPixmap(pathOf_(id)));
    return it->isNull() ? nullptr : &*it;
}

}  // namespace kestra::ui::qt
