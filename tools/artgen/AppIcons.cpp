/*
 * Draws the emblem from drawAppIcon once per size in kAppIconSizes as a transparent PNG, then once
 * more as SVG, each in its icon-theme folder under the given folder. It stops at the first folder
 * or file it cannot write, puts the path in *error and returns false.
 */
#include "AppIcons.h"

#include <QDir>
#include <QSvgGenerator>

#include "Families.h"

namespace artgen {

namespace {

// Builds <folder>/<size>/apps; for example, "48x48" gives folder/48x48/apps.
QString iconFolder(const QString& folder, const QString& size) {
    return QDir(folder).filePath(size + QStringLiteral("/apps"));
}

}  // namespace

bool writeAppIcons(const QString& folder, const QString& name, QString* error) {
    for (const int size : kAppIconSizes) {
        const QString dir = iconFolder(folder, QStringLiteral("%1x%1").arg(size));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own scope so that it ends before the image is saved.
            QPainter p(&image);
            drawAppIcon(p, size);
        }
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        // mkpath also creates missing parent folders; for PNG, quality 0 asks for the most
        // compression. Sizes written before a failure stay on disk.
        if (!QDir().mkpath(dir) || !image.save(path, "PNG", 0)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    const QString dir = iconFolder(folder, QStringLiteral("scalable"));
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".svg");
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setTitle(QStringLiteral("Kestra"));
    // The size and the view box both use kAppIconUnits, so the SVG is drawn in the same units it
    // declares.
    svg.setSize(QSize(kAppIconUnits, kAppIconUnits));
    svg.setViewBox(QRect(0, 0, kAppIconUnits, kAppIconUnits));
    QPainter p;
    if (!p.begin(&svg)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    drawAppIcon(p, kAppIconUnits);
    p.end();
    return true;
}

}  // namespace artgen
