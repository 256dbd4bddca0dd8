/*
 * Maps a sprite id to its resource path and caches each id's size from the image header, caching a
 * missing sprite as empty so it is not read again.
 */
#include "platform/qt/QtSpriteStore.h"

#include <QImageReader>

namespace kestra::platform::qt {

QString QtSpriteStore::Path(int id) {
    return QStringLiteral(":/sprites/%1.gif").arg(id);
}

std::optional<SpriteSize> QtSpriteStore::Size(int id) const {
    auto it = sizes_.find(id);
    if (it != sizes_.end()) return *it;
    std::optional<SpriteSize> size;
    QImageReader reader(Path(id));
    const QSize s = reader.size();
    if (s.isValid()) size = SpriteSize{s.width(), s.height()};
    sizes_.insert(id, size);
    return size;
}

}  // namespace kestra::platform::qt
