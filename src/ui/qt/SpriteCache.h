#pragma once

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <functional>

namespace kestra::ui::qt {

// The pixmap of each sprite id and of each design picture, decoded on first use and kept, and
// the smoothly scaled copies that stretched elements show, made once per size. Later loads of
// the same picture (a hover swap, SetSprite) decode nothing.
//
// On a screen whose device pixel ratio is above 1 the cache loads, where there is one, the copy
// of each picture drawn at twice the resolution ("<name>@2x.png" beside "<name>.gif" or
// "<name>.png") and marks it with a device pixel ratio of 2: it paints over the same logical
// rectangle as the plain picture, with twice the detail. Pictures without such a copy, and
// every picture at ratio 1, load as before.
class SpriteCache {
public:
    explicit SpriteCache(std::function<QString(int)> spritePath,
                         std::function<QString(const QString&)> designPath = &DesignPath,
                         qreal devicePixelRatio = ScreenPixelRatio());

    const QPixmap* Get(int id);
    const QPixmap* Design(const QString& name);
    // The picture at another size (logical pixels), scaled smoothly once and kept; a @2x
    // picture is scaled to twice that many pixels and keeps its ratio.
    const QPixmap& Scaled(const QPixmap& picture, QSize size);

    // How many files have been decoded so far (each at most once).
    int decodes() const { return decodes_; }
    // The ratio the pictures are loaded for: 1, or 2 when the @2x copies are used.
    qreal pictureRatio() const { return twice_ ? 2.0 : 1.0; }

    static QString DesignPath(const QString& name);
    // Where the @2x copy of the picture at `path` may be, in the order they are tried:
    // ":/sprites/7.gif" -> ":/sprites/7@2x.png", ":/sprites/7@2x.gif".
    static QStringList TwicePaths(const QString& path);
    // The highest device pixel ratio of the application's screens; 1 without a GUI application.
    static qreal ScreenPixelRatio();

private:
    QPixmap Load(const QString& path) const;

    std::function<QString(int)> spritePath_;
    std::function<QString(const QString&)> designPath_;
    bool twice_;
    QHash<int, QPixmap> sprites_;
    QHash<QString, QPixmap> designs_;
    QHash<QPair<qint64, qint64>, QPixmap> scaled_;
    int decodes_ = 0;
};

}  // namespace kestra::ui::qt
