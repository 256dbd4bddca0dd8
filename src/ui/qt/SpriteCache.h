#pragma once

#include <QHash>
#include <QPixmap>
#include <functional>

namespace kestra::ui::qt {

// The pixmap of each sprite id and of each design picture, decoded on first use and kept, and
// the smoothly scaled copies that stretched elements show, made once per size. Later loads of
// the same picture (a hover swap, SetSprite) decode nothing.
class SpriteCache {
public:
    explicit SpriteCache(std::function<QString(int)> spritePath,
                         std::function<QString(const QString&)> designPath = &DesignPath);

    const QPixmap* Get(int id);
    const QPixmap* Design(const QString& name);
    // The picture at another size, scaled smoothly once and kept.
    const QPixmap& Scaled(const QPixmap& picture, QSize size);

    // How many files have been decoded so far (each at most once).
    int decodes() const { return decodes_; }

    static QString DesignPath(const QString& name);

private:
    std::function<QString(int)> spritePath_;
    std::function<QString(const QString&)> designPath_;
    QHash<int, QPixmap> sprites_;
    QHash<QString, QPixmap> designs_;
    QHash<QPair<qint64, qint64>, QPixmap> scaled_;
    int decodes_ = 0;
};

}  // namespace kestra::ui::qt
