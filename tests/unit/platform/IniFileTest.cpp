// The INI store: reading keys as the profile reader does, writing and deleting keys and
// sections without losing the rest of the file, and files that are missing or unreadable.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "fakes/FakePlatform.h"
#include "platform/IniFile.h"
#include "support/QtPrint.h"
#include "support/TestText.h"
#include "text/Gbk.h"

namespace kestra::test {
namespace {

using platform::IniFile;
using platform::IniText;

// Converts a UTF-8 literal to GBK bytes before parsing, so the parser gets the same encoding the
// store writes to disk (see StoresThroughTheProgramFolder).
IniText Text(const char* utf8) {
    return IniText(text::ToGbk(U(utf8)));
}

// One text covers several rules at once. Section and key names match without case. Spaces around a
// value are trimmed, so "name = 小明  " reads as 小明. A line with no '=' is skipped. A key above
// every section cannot be reached, even with an empty section name. A repeated [First] header is
// never searched, so "later" reads empty.
TEST(IniTextFormat, ReadsKeysAsTheProfileReaderDoes) {
    const IniText ini = Text(
        "stray=before any section\r\n"
        "[First]\r\n"
        "name = 小明  \r\n"
        "Empty=\r\n"
        "no key here\r\n"
        "[second]\n"
        "name=second's\n"
        "[First]\r\n"
        "later=ignored: only the first section of a name counts\r\n");
    EXPECT_EQ(ini.GetIniKey("First", "name"), U("小明"));
    EXPECT_EQ(ini.GetIniKey("FIRST", "NAME"), U("小明")) << "names match without case";
    EXPECT_EQ(ini.GetIniKey("Second", "name"), "second's") << "LF-only lines read too";
    EXPECT_EQ(ini.GetIniKey("First", "Empty"), "");
    EXPECT_EQ(ini.GetIniKey("First", "missing"), "");
    EXPECT_EQ(ini.GetIniKey("Missing", "name"), "");
    EXPECT_EQ(ini.GetIniKey("First", "later"), "");
    EXPECT_EQ(ini.GetIniKey("", "stray"), "");
}

TEST(IniTextFormat, ValuesLoseNulCharactersAndAreCutToTheBuffer) {
    IniText ini;
    // The NUL is dropped and the trailing space trimmed, so "a\0b " reads back as "ab".
    ini.WriteIniKey("s", "nul", QString::fromUtf16(u"a\0b ", 4));
    EXPECT_EQ(ini.GetIniKey("s", "nul"), "ab");
    ini.WriteIniKey("s", "long", QString(1500, QLatin1Char('x')));
    EXPECT_EQ(ini.GetIniKey("s", "long"), QString(IniText::kValueLimit, QLatin1Char('x')));
    // The input is 3 spaces plus 1023 y's, 1026 characters in all. Reading back exactly 1023
    // characters holds only if the spaces are trimmed before the length limit is applied.
    ini.WriteIniKey("s", "padded", "   " + QString(1023, QLatin1Char('y')));
    EXPECT_EQ(ini.GetIniKey("s", "padded").size(), 1023) << "spaces go before the cut";
}

// Rewriting "ONE" matches the existing "one" without case and also replaces the key's spelling, so
// the line becomes ONE=uno. The new key "two" goes after the last key of [a] and before its blank
// line. The LF-only and unterminated line in [b] comes back ending in CRLF. A section that does
// not exist yet is appended at the end.
TEST(IniTextFormat, WritesNewKeysAtTheEndOfTheirSectionAndKeepsEverythingElse) {
    // Lines it does not understand, even bytes that are no GBK, come back as they were.
    const QByteArray kept = "; a comment\r\n\r\ngarbage \xff\x80 line\r\n";
    IniText ini(kept + "[a]\r\none=1\r\n\r\n[b]\nx=9");
    ini.WriteIniKey("a", "two", U("二"));
    ini.WriteIniKey("A", "ONE", "uno");
    ini.WriteIniKey("c", "k", "v");
    EXPECT_EQ(ini.ToBytes(), kept + "[a]\r\nONE=uno\r\ntwo=" + text::ToGbk(U("二")) +
                                 "\r\n\r\n[b]\r\nx=9\r\n[c]\r\nk=v\r\n");
}

// Each CR and LF becomes a space, so "\r\n" gives two spaces. The written value therefore stays
// one line, and no [t] section is created.
TEST(IniTextFormat, LineBreaksNeverSplitAnEntry) {
    IniText ini;
    ini.WriteIniKey("s", "k", "first\r\n[t]\nu=v");
    EXPECT_EQ(ini.GetIniKey("s", "k"), "first  [t] u=v");
    EXPECT_EQ(ini.GetIniKey("t", "u"), "");
}

// Deleting an absent key or section leaves the text unchanged. Section names match without case,
// so "B" removes [b] together with its keys.
TEST(IniTextFormat, DeletesKeysAndSections) {
    IniText ini = Text("[a]\r\nk=1\r\nm=2\r\n[b]\r\nk=3\r\n[c]\r\nk=4\r\n");
    ini.DelIniKey("a", "k");
    ini.DelIniKey("a", "absent");
    ini.DelIniSec("B");
    ini.DelIniSec("absent");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[a]\r\nm=2\r\n[c]\r\nk=4\r\n"));
}

TEST(IniTextFormat, BytesOfAnyKindParseWithoutHarm) {
    QByteArray bytes;
    // 131 is odd, so it has no common factor with 256, and i*131+7 runs through all 256 byte
    // values, each 16 times in 4096 bytes.
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    const IniText ini(bytes);
    // Serialising is checked to be stable after one parse: parsing the output again yields the
    // same bytes.
    EXPECT_EQ(IniText(ini.ToBytes()).ToBytes(), ini.ToBytes());
    EXPECT_EQ(ini.GetIniKey("x", "y"), "");
}

// Reading a missing file neither fails nor creates it. Deleting the last key keeps the [s] header,
// and deleting the section leaves an empty file rather than removing it.
TEST(IniStore, StoresThroughTheProgramFolder) {
    fakes::FakeFiles files;
    IniFile ini(files, "\\settings.ini");
    EXPECT_EQ(ini.GetIniKey("s", "k"), "") << "a missing file reads empty";
    EXPECT_FALSE(files.Exists("\\settings.ini"));
    ini.WriteIniKey("s", "k", U("值"));
    EXPECT_EQ(*files.Read("\\settings.ini"), text::ToGbk(U("[s]\r\nk=值\r\n")));
    EXPECT_EQ(IniFile(files, "\\settings.ini").GetIniKey("S", "K"), U("值"));
    ini.DelIniKey("s", "k");
    EXPECT_EQ(*files.Read("\\settings.ini"), QByteArray("[s]\r\n"));
    ini.DelIniSec("s");
    EXPECT_EQ(*files.Read("\\settings.ini"), QByteArray());
}

TEST(IniStore, AFileThatCannotBeReadIsNeverOverwritten) {
    fakes::FakeFiles files;
    // A folder named locked.ini exists but cannot be read as a file. The write must neither
    // replace it, nor make the key readable afterwards.
    ASSERT_TRUE(QDir(files.ProgramFolder()).mkdir("locked.ini"));  // exists, unreadable
    IniFile ini(files, "\\locked.ini");
    ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(ini.GetIniKey("s", "k"), "");
    EXPECT_TRUE(QFileInfo(files.ProgramFolder() + "/locked.ini").isDir());
}

}  // namespace
}  // namespace kestra::test
