// kestra-artgen: draws the client's artwork.
//
//   kestra-artgen <assets-folder> [--contact <png>] [--design <png>] [--preview <png>]
//                                 [--preview2x <png>]
//
// Writes <assets-folder>/sprites/<id>.gif for every sprite id and
// <assets-folder>/design/<name>.png for the window-design pictures, and beside
// each the same picture drawn again at twice the resolution for high-density
// screens, as PNG with alpha: sprites/<id>@2x.png, design/<name>@2x.png. The
// optional sheets show everything at a glance for review, and the previews
// lay the pieces out on a mock table (the second one from the @2x pictures).
//
//   kestra-artgen --icons <folder>
//
// Writes the program's desktop icons into <folder> as an icon theme lays them out (AppIcons.h).
#include "AppIcons.h"
#include "ArtStyle.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Families.h"
#include "GifWriter.h"
#include "Paint.h"
#include "Preview.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace {

using namespace artgen;

bool fail(const QString& message) {
    std::fprintf(stderr, "kestra-artgen: %s\n", qPrintable(message));
    return false;
}

// Drawing against a substituted font would silently produce wrong captions.
bool fontsPresent() {
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {style::kCaptionFamily, style::kSmallFamily, style::kSerifFamily})
        if (!families.contains(family))
            return fail(QStringLiteral("font \"%1\" is not installed").arg(family));
    return true;
}

// Every picture drawn, at its catalogue size times the scale it was drawn at.
bool checkSprites(const SpriteSet& sprites, int scale) {
    const auto& catalogue = spriteCatalogue();
    bool ok = true;
    for (const auto& [id, size] : catalogue) {
        const auto it = sprites.find(id);
        if (it == sprites.end())
            ok = fail(QStringLiteral("sprite %1 was not drawn").arg(id));
        else if (it->second.size() != size * scale)
            ok = fail(QStringLiteral("sprite %1 at scale %2 is %3x%4, expected %5x%6")
                          .arg(id)
                          .arg(scale)
                          .arg(it->second.width())
                          .arg(it->second.height())
                          .arg(size.width() * scale)
                          .arg(size.height() * scale));
    }
    for (const auto& [id, image] : sprites)
        if (!catalogue.count(id))
            ok = fail(QStringLiteral("sprite %1 is not in the catalogue").arg(id));
    return ok;
}

bool checkDesign(const DesignSet& design, int scale) {
    bool ok = true;
    for (const DesignEntry& entry : designCatalogue()) {
        const auto it = design.find(entry.file);
        if (it == design.end())
            ok = fail(QStringLiteral("%1 was not drawn").arg(entry.file));
        else if (it->second.size() != entry.size * scale)
            ok = fail(
                QStringLiteral("%1 at scale %2 has the wrong size").arg(entry.file).arg(scale));
    }
    if (design.size() != designCatalogue().size())
        ok = fail(QStringLiteral("design pictures and their list differ"));
    return ok;
}

// Every picture drawn once at the table's own pixels and once at twice the resolution.
struct Art {
    SpriteSet sprites;
    DesignSet design;
};

Art drawArt() {
    Art art;
    addButtons(art.sprites);
    addMarks(art.sprites);
    addBubbles(art.sprites);
    addTiles(art.sprites);
    addCoins(art.sprites);
    addPortraits(art.sprites);
    addTableArt(art.design);
    addPanelArt(art.design);
    addFrameArt(art.design);
    addSideArt(art.design);
    return art;
}

// "table_green.png" -> "table_green@2x.png": the name Qt's convention gives the copy for a
// device pixel ratio of 2.
QString twiceName(const QString& file) {
    const qsizetype dot = file.lastIndexOf('.');
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

// The @2x pictures are PNG at the strongest compression: the GIF palette would cost the
// finer edges their anti-aliasing, and the files are four times the pixels.
bool writeTwicePng(const QImage& image, const QString& path) {
    return image.save(path, "PNG", 0);
}

bool writeAll(const QString& root, const Art& art, const Art& twice) {
    const QDir dir(root);
    if (!dir.mkpath("sprites") || !dir.mkpath("design"))
        return fail(QStringLiteral("cannot create folders under %1").arg(root));
    for (const auto& [id, image] : art.sprites) {
        QString error;
        if (!writeGif(image, dir.filePath(QStringLiteral("sprites/%1.gif").arg(id)), style::kMatte,
                      &error))
            return fail(error);
    }
    for (const auto& [id, image] : twice.sprites)
        if (!writeTwicePng(image, dir.filePath(QStringLiteral("sprites/%1@2x.png").arg(id))))
            return fail(QStringLiteral("cannot write sprites/%1@2x.png").arg(id));
    for (const auto& [name, image] : art.design)
        if (!image.save(dir.filePath("design/" + name), "PNG"))
            return fail(QStringLiteral("cannot write design/%1").arg(name));
    for (const auto& [name, image] : twice.design)
        if (!writeTwicePng(image, dir.filePath("design/" + twiceName(name))))
            return fail(QStringLiteral("cannot write design/%1").arg(twiceName(name)));
    return true;
}

// The sprites as the client will see them: decoded from the written GIFs.
SpriteSet readBack(const QString& root, const SpriteSet& sprites) {
    SpriteSet decoded;
    for (const auto& [id, image] : sprites)
        decoded[id] = QImage(QDir(root).filePath(QStringLiteral("sprites/%1.gif").arg(id)));
    return decoded;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == QLatin1String("--icons")) {
        QString error;
        if (!writeAppIcons(args.at(1), QStringLiteral("kestra"), &error)) return fail(error), 1;
        return 0;
    }
    QString contactPath, designPath, previewPath, preview2xPath;
    for (const auto& [flag, target] : {std::pair{"--contact", &contactPath},
                                       {"--design", &designPath},
                                       {"--preview", &previewPath},
                                       {"--preview2x", &preview2xPath}}) {
        const qsizetype at = args.indexOf(flag);
        if (at >= 0 && at + 1 < args.size()) {
            *target = args.at(at + 1);
            args.remove(at, 2);
        }
    }
    if (args.size() != 1) {
        std::fprintf(stderr,
                     "usage: kestra-artgen <assets-folder> [--contact <png>] [--design <png>] "
                     "[--preview <png>] [--preview2x <png>]\n");
        return 2;
    }
    if (!fontsPresent()) return 1;

    const Art art = drawArt();
    Art twice;
    {
        // The same drawing code at twice the resolution: every canvas is twice as large and
        // its painter scaled by 2, so lines and captions are drawn, not enlarged.
        const DrawingScale scale(2);
        twice = drawArt();
    }
    const SpriteSet& sprites = art.sprites;
    const DesignSet& design = art.design;
    if (!checkSprites(sprites, 1) || !checkDesign(design, 1) || !checkSprites(twice.sprites, 2) ||
        !checkDesign(twice.design, 2) || !writeAll(args.first(), art, twice))
        return 1;
    if (!contactPath.isEmpty() &&
        !contactSheet(readBack(args.first(), sprites), 1400).save(contactPath))
        return fail(QStringLiteral("cannot write %1").arg(contactPath)), 1;
    if (!designPath.isEmpty() && !designSheet(design, 2100).save(designPath))
        return fail(QStringLiteral("cannot write %1").arg(designPath)), 1;
    if (!previewPath.isEmpty() &&
        !tablePreview(sprites, design, "table_green.png").save(previewPath))
        return fail(QStringLiteral("cannot write %1").arg(previewPath)), 1;
    if (!preview2xPath.isEmpty()) {
        const DrawingScale scale(2);
        if (!tablePreview(twice.sprites, twice.design, "table_green.png").save(preview2xPath))
            return fail(QStringLiteral("cannot write %1").arg(preview2xPath)), 1;
    }
    std::printf(
        "kestra-artgen: %zu sprites and %zu design pictures, each also @2x, written to %s\n",
        sprites.size(), design.size(), qPrintable(args.first()));
    return 0;
}
