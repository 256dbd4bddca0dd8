// The frame table is the only place that writes where a field of a frame lies: no literal
// offset indexes or fills a frame anywhere else in the client, the reference server, the test
// frame builders or the fuzz inputs (which take the table as JSON). The tests elsewhere, the
// reference server's own included, write frames byte by byte on purpose: they are the oracle
// the table is held against.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace kestra::test {
namespace {

const QString kSourceRoot = QStringLiteral(KESTRA_SOURCE_DIR);

// The table itself, and the byte readers and writers that take their offsets from it.
const QStringList kOwners = {
    QStringLiteral("src/net/FrameTable.h"),
    QStringLiteral("src/net/PacketReader.h"),
    QStringLiteral("src/net/PacketReader.cpp"),
};

// A literal offset into a frame: a frame indexed by a number, a byte reader or writer given a
// number for its offset; in the fuzz scripts, a frame's bytes keyed or indexed by a number.
const QRegularExpression kCppOffset(QStringLiteral(
    R"(\b(p|frame|packet|relay|incoming|answer|login|chat|golden)\s*(\.bytes)?\s*(\[|\.at\s*\()\s*\d)"
    R"(|\.bytes\s*(\[|\.at\s*\()\s*\d)"
    R"(|\bRead(BigEndian|LittleEndian|BytePerChar|DoubleByteAware|DoubleBytePairs)\s*\(\s*\w+\s*,\s*\d)"
    R"(|\bPut(BigEndian|LittleEndian)\s*\(\s*\d)"
    R"(|\bk\w*Offset\s*=\s*\d)"));
const QRegularExpression kPythonOffset(QStringLiteral(R"(\{\s*\d+\s*:|\bf\[\s*\d+\s*\]\s*=)"));

QStringList Hits(const QString& folder, const QStringList& patterns,
                 const QRegularExpression& offset, int& files) {
    QStringList hits;
    const QDir root(kSourceRoot);
    QDirIterator it(kSourceRoot + QLatin1Char('/') + folder, patterns, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (kOwners.contains(relative)) continue;
        ++files;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            hits << relative + QStringLiteral(": unreadable");
            continue;
        }
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const QString line = in.readLine();
            if (line.trimmed().startsWith(QStringLiteral("//"))) continue;
            if (offset.match(line).hasMatch())
                hits << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
        }
    }
    return hits;
}

TEST(FrameOffsets, AreWrittenOnlyInTheFrameTable) {
    ASSERT_TRUE(kCppOffset.isValid() && kPythonOffset.isValid());
    const QStringList cpp = {QStringLiteral("*.h"), QStringLiteral("*.cpp")};
    int files = 0;
    QStringList hits;
    for (const char* folder : {"src", "tools/server/src", "tests/unit/support", "fuzz"})
        hits << Hits(QString::fromLatin1(folder), cpp, kCppOffset, files);
    hits << Hits(QStringLiteral("fuzz"), {QStringLiteral("*.py")}, kPythonOffset, files);
    EXPECT_TRUE(hits.isEmpty()) << hits.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(files, 100);
}

// The check finds what it is there to find.
TEST(FrameOffsets, TheCheckSeesALiteralOffset) {
    for (const char* line : {"p[15] = 1;", "frame.bytes[260] = t;", "ReadBigEndian(f, 8, 4)",
                             "p.PutLittleEndian(16, 8, v);", "constexpr int kTextOffset = 16;"})
        EXPECT_TRUE(kCppOffset.match(QString::fromLatin1(line)).hasMatch()) << line;
    for (const char* line : {"words[1].size()", "Byte(p, F(\"x\", \"y\"))", "reply[3]"})
        EXPECT_FALSE(kCppOffset.match(QString::fromLatin1(line)).hasMatch()) << line;
    EXPECT_TRUE(kPythonOffset.match(QStringLiteral("frame(18, {9: 3})")).hasMatch());
    EXPECT_FALSE(kPythonOffset.match(QStringLiteral("frame(\"x\", {\"a\": 3})")).hasMatch());
}

}  // namespace
}  // namespace kestra::test
