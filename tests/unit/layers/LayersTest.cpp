// The layer order of src/, as the README writes it: every #include between folders points to a
// folder that the including folder's line allows, and every allowed folder stands lower in the
// order, so no two folders include each other.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <map>

#include <gtest/gtest.h>

namespace kestra::test {
namespace {

// Every path below is built from this root, so the tests read the source tree itself.
const QString kRoot = QStringLiteral(KESTRA_SOURCE_DIR);

// A folder's rank is its row position among the matching rows of the layer list, counted from 0;
// allowed names the folders it may include.
struct Layer {
    int rank = 0;
    QStringList allowed;
};

// The list between the README's layer markers: "folder: allowed folders".
std::map<QString, Layer> ReadLayers() {
    QFile readme(kRoot + QStringLiteral("/README.md"));
    // An empty map here makes both tests stop at their ASSERT with "no layer list".
    if (!readme.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype begin = text.indexOf(QStringLiteral("<!-- layers -->"));
    const qsizetype end = text.indexOf(QStringLiteral("<!-- /layers -->"));
    if (begin < 0 || end < begin) return {};
    std::map<QString, Layer> layers;
    int rank = 0;
    // Rows that do not match, such as the marker line or blank lines, take no rank. For example,
    // "util:" then "net: util" gives util rank 0 with no allowed folders, and net rank 1 allowed
    // {util}. A folder listed twice keeps its later row.
    static const QRegularExpression line(QStringLiteral(R"(^([\w/]+):\s*(.*)$)"));
    for (const QString& row : text.mid(begin, end - begin).split('\n')) {
        const auto m = line.match(row.trimmed());
        if (!m.hasMatch()) continue;
        layers[m.captured(1)] = {rank++, m.captured(2).split(' ', Qt::SkipEmptyParts)};
    }
    return layers;
}

TEST(Layers, EveryAllowedFolderStandsLower) {
    const auto layers = ReadLayers();
    ASSERT_FALSE(layers.empty()) << "no layer list in README.md";
    for (const auto& [name, layer] : layers) {
        for (const QString& below : layer.allowed) {
            const auto it = layers.find(below);
            ASSERT_NE(it, layers.end())
                << name.toStdString() << " allows an unknown folder " << below.toStdString();
            // The rank must be strictly lower, and each row has its own rank, so two folders
            // allowing each other cannot both pass.
            EXPECT_LT(it->second.rank, layer.rank)
                << name.toStdString() << " allows " << below.toStdString()
                << ", which does not stand below it";
        }
    }
}

TEST(Layers, EveryIncludeFollowsTheOrder) {
    const auto layers = ReadLayers();
    ASSERT_FALSE(layers.empty()) << "no layer list in README.md";
    const QDir src(kRoot + QStringLiteral("/src"));
    // Captures everything before the last slash of a quoted include: "net/ByteRing.h" gives "net"
    // and "a/b/c.h" gives "a/b". Angle-bracket includes and folderless ones like "Foo.h" do not
    // match and are not checked.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"(.+)/[^/]+")"));
    int files = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = src.relativeFilePath(path);
        // A file lying directly in src has the folder ".", which must then appear in the list.
        const QString folder = QFileInfo(relative).path();
        const auto own = layers.find(folder);
        if (own == layers.end()) {
            ADD_FAILURE() << relative.toStdString() << ": folder " << folder.toStdString()
                          << " is missing from the layer list";
            continue;
        }
        ++files;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const auto m = include.match(in.readLine());
            if (!m.hasMatch()) continue;
            const QString target = m.captured(1);
            // Includes within the same folder are always allowed.
            if (target == folder || own->second.allowed.contains(target)) continue;
            ADD_FAILURE() << relative.toStdString() << ":" << number << ": " << folder.toStdString()
                          << " may not include " << target.toStdString();
        }
    }
    // Fails a walk that finds almost nothing, for example under a wrong root, which would
    // otherwise pass having checked nothing.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace kestra::test
