/*
 * Loads sprite and design pictures on demand and keeps them, preferring a double-resolution @2x
 * copy when built for a pixel ratio above 1. Get and Design both go through Load, which tries
 * TwicePaths in order and falls back to the plain path. Each decode is counted once. Scaled makes
 * and keeps one smoothly resized copy per picture and logical size.
 */
#include "ui/qt/SpriteCache.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace kestra::ui::qt {

SpriteCache::SpriteCache(std::function<QString(int)> spritePath,
                         std::function<QString(const QString&)> designPath, qreal devicePixelRatio)
    : spritePath_(std::move(spritePath)),
      designPath_(std::move(designPath)),
      twice_(devicePixelRatio > 1) {}

QString SpriteCache::DesignPath(const QString& name) {
    return QStringLiteral(":/design/%1.png").arg(name);
}

QStringList SpriteCache::TwicePaths(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1) return {path + QStringLiteral("@2x.png")};
    const QString base = path.left(dot) + QStringLiteral("@2x");
    const QString extension = path.mid(dot);
    if (extension.compare(QLatin1String(".png"), Qt::CaseInsensitive) == 0)
        return {base + extension};
    return {base + QStringLiteral(".png"), base + extension};
}

qreal SpriteCache::ScreenPixelRatio() {
    if (const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return app->devicePixelRatio();
    return 1.0;
}

// Loading a pixmap by its path does not look for an @2x copy in every case (resources, GIF
// sprites whose copy is PNG), so the cache looks for it itself and sets the ratio.
QPixmap SpriteCache::Load(const QString& path) const {
    if (twice_) {
        for (const QString& twice : TwicePaths(path)) {
            if (!QFileInfo::exists(twice)) continue;
            QPixmap picture(twice);
            if (picture.isNull()) continue;
            picture.setDevicePixelRatio(2);
            return picture;
        }
    }
    QPixmap picture(path);
    picture.setDevicePixelRatio(1);
    return picture;
}

const QPixmap* SpriteCache::Get(int id) {
    auto it = sprites_.find(id);
    if (it == sprites_.end()) {
        ++decodes_;
        // A failed decode is kept as a null pixmap, so the file is not read again.
        it = sprites_.insert(id, Load(spritePath_(id)));
    }
    return it->isNull() ? nullptr : &*it;
}

const QPixmap* SpriteCache::Design(const QString& name) {
    auto it = designs_.find(name);
    if (it == designs_.end()) {
        ++decodes_;
        it = designs_.insert(name, Load(designPath_(name)));
    }
    return it->isNull() ? nullptr : &*it;
}

const QPixmap& SpriteCache::Scaled(const QPixmap& picture, QSize size) {
    const qreal ratio = picture.devicePixelRatio();
    // Size 40x30 on a ratio-2 picture needs 80x60 device pixels; a picture already 80x60, or an
    // empty size, comes back unchanged.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (picture.size() == pixels || size.isEmpty()) return picture;
    const QPair<qint64, qint64> key{picture.cacheKey(),
                                    (qint64(size.width()) << 32) | qint64(size.height())};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        QPixmap scaled = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        it = scaled_.insert(key, scaled);
    }
    return *it;
}

}  // namespace kestra::ui::qt
