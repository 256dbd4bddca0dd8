// The scene dump's picture is written aside, whole, and the last one handed over stays.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/PictureWriter.h"

namespace kestra::test {
namespace {

TEST(PictureWriter, WritesEachPictureWholeInTheOrderHandedOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scene.json.png"));
    QImage first(640, 480, QImage::Format_RGB32);
    first.fill(Qt::red);
    QImage second(320, 240, QImage::Format_RGB32);
    second.fill(Qt::blue);
    {
        app::PictureWriter writer;
        writer.Save(first, path);
        writer.Save(second, path);
    }  // waits for both
    const QImage written(path);
    EXPECT_EQ(written.size(), second.size());
    EXPECT_EQ(written.pixelColor(10, 10), QColor(Qt::blue));
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"scene.json.png"});
}

}  // namespace
}  // namespace kestra::test
