// kestra-artgen: draws the client's artwork.
//
//   kestra-artgen <assets-folder> [--contact <png>] [--design <png>] [--preview <png>]
//
// Writes <assets-folder>/sprites/<id>.gif for every sprite id and
// <assets-folder>/design/<name>.png for the window-design pictures; the
// optional sheets show everything at a glance for review, and the preview
// lays the pieces out on a mock table.
#include "ArtStyle.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Families.h"
#include "GifWriter.h"
#include "Preview.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace {

using namespace artgen;

bool fail(const QString& message)
{
    std::fprintf(stderr, "kestra-artgen: %s\n", qPrintable(message));
    return false;
}

// Drawing against a substituted font would silently produce wrong captions.
bool fontsPresent()
{
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {style::kCaptionFamily, style::kSmallFamily, style::kSerifFamily})
        if (!families.contains(family))
            return fail(QStringLiteral("font \"%1\" is not installed").arg(family));
    return true;
}

bool checkSprites(const SpriteSet& sprites)
{
    const auto& catalogue = spriteCatalogue();
    bool ok = true;
    for (const auto& [id, size] : catalogue) {
        const auto it = sprites.find(id);
        if (it == sprites.end())
            ok = fail(QStringLiteral("sprite %1 was not drawn").arg(id));
        else if (it->second.size() != size)
            ok = fail(QStringLiteral("sprite %1 is %2x%3, expected %4x%5")
                          .arg(id).arg(it->second.width()).arg(it->second.height())
                          .arg(size.width()).arg(size.height()));
    }
    for (const auto& [id, image] : sprites)
        if (!catalogue.count(id))
            ok = fail(QStringLiteral("sprite %1 is not in the catalogue").arg(id));
    return ok;
}

bool checkDesign(const DesignSet& design)
{
    bool ok = true;
    for (const DesignEntry& entry : designCatalogue()) {
        const auto it = design.find(entry.file);
        if (it == design.end())
            ok = fail(QStringLiteral("%1 was not drawn").arg(entry.file));
        else if (it->second.size() != entry.size)
            ok = fail(QStringLiteral("%1 has the wrong size").arg(entry.file));
    }
    if (design.size() != designCatalogue().size())
        ok = fail(QStringLiteral("design pictures and their list differ"));
    return ok;
}

bool writeAll(const QString& root, const SpriteSet& sprites, const DesignSet& design)
{
    const QDir dir(root);
    if (!dir.mkpath("sprites") || !dir.mkpath("design"))
        return fail(QStringLiteral("cannot create folders under %1").arg(root));
    for (const auto& [id, image] : sprites) {
        QString error;
        if (!writeGif(image, dir.filePath(QStringLiteral("sprites/%1.gif").arg(id)), style::kMatte,
                      &error))
            return fail(error);
    }
    for (const auto& [name, image] : design)
        if (!image.save(dir.filePath("design/" + name), "PNG"))
            return fail(QStringLiteral("cannot write design/%1").arg(name));
    return true;
}

// The sprites as the client will see them: decoded from the written GIFs.
SpriteSet readBack(const QString& root, const SpriteSet& sprites)
{
    SpriteSet decoded;
    for (const auto& [id, image] : sprites)
        decoded[id] = QImage(QDir(root).filePath(QStringLiteral("sprites/%1.gif").arg(id)));
    return decoded;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString contactPath, designPath, previewPath;
    for (const auto& [flag, target] : {std::pair{"--contact", &contactPath},
                                       {"--design", &designPath}, {"--preview", &previewPath}}) {
        const qsizetype at = args.indexOf(flag);
        if (at >= 0 && at + 1 < args.size()) {
            *target = args.at(at + 1);
            args.remove(at, 2);
        }
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kestra-artgen <assets-folder> [--contact <png>] [--design <png>] [--preview <png>]\n");
        return 2;
    }
    if (!fontsPresent())
        return 1;

    SpriteSet sprites;
    addButtons(sprites);
    addMarks(sprites);
    addBubbles(sprites);
    addTiles(sprites);
    addCoins(sprites);
    addPortraits(sprites);
    DesignSet design;
    addTableArt(design);
    addPanelArt(design);
    addFrameArt(design);
    addSideArt(design);

    if (!checkSprites(sprites) || !checkDesign(design) || !writeAll(args.first(), sprites, design))
        return 1;
    if (!contactPath.isEmpty() && !contactSheet(readBack(args.first(), sprites), 1400).save(contactPath))
        return fail(QStringLiteral("cannot write %1").arg(contactPath)), 1;
    if (!designPath.isEmpty() && !designSheet(design, 2100).save(designPath))
        return fail(QStringLiteral("cannot write %1").arg(designPath)), 1;
    if (!previewPath.isEmpty() &&
        !tablePreview(sprites, design, "table_green.png").save(previewPath))
        return fail(QStringLiteral("cannot write %1").arg(previewPath)), 1;
    std::printf("kestra-artgen: %zu sprites and %zu design pictures written to %s\n",
                sprites.size(), design.size(), qPrintable(args.first()));
    return 0;
}
