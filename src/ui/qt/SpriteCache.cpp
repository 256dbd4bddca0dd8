#include "ui/qt/SpriteCache.h"

namespace kestra::ui::qt {

SpriteCache::SpriteCache(std::function<QString(int)> spritePath,
                         std::function<QString(const QString&)> designPath)
    : spritePath_(std::move(spritePath)), designPath_(std::move(designPath)) {}

QString SpriteCache::DesignPath(const QString& name) {
    return QStringLiteral(":/design/%1.png").arg(name);
}

const QPixmap* SpriteCache::Get(int id) {
    auto it = sprites_.find(id);
    if (it == sprites_.end()) {
        ++decodes_;
        it = sprites_.insert(id, QPixmap(spritePath_(id)));
    }
    return it->isNull() ? nullptr : &*it;
}

const QPixmap* SpriteCache::Design(const QString& name) {
    auto it = designs_.find(name);
    if (it == designs_.end()) {
        ++decodes_;
        it = designs_.insert(name, QPixmap(designPath_(name)));
    }
    return it->isNull() ? nullptr : &*it;
}

const QPixmap& SpriteCache::Scaled(const QPixmap& picture, QSize size) {
    if (picture.size() == size || size.isEmpty()) return picture;
    const QPair<qint64, qint64> key{picture.cacheKey(),
                                    (qint64(size.width()) << 32) | qint64(size.height())};
    auto it = scaled_.find(key);
    if (it == scaled_.end())
        it = scaled_.insert(key,
                            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return *it;
}

}  // namespace kestra::ui::qt
