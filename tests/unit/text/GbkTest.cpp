#include <gtest/gtest.h>

#include "support/QtPrint.h"
#include "text/Gbk.h"

namespace kestra::text {
namespace {

struct EncodeCase {
    const char* what;
    QString text;
    QByteArray bytes;
};

class GbkEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(GbkEncode, WritesOneByteForAsciiTwoForChineseAndAQuestionMarkOtherwise) {
    EXPECT_EQ(ToGbk(GetParam().text).toHex(' '), GetParam().bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GbkEncode,
    ::testing::Values(EncodeCase{"ascii", "Hi 7!", QByteArray("Hi 7!")},
                      EncodeCase{"chinese", QString::fromUtf8("中文"),
                                 QByteArray("\xD6\xD0\xCE\xC4")},
                      EncodeCase{"mixed", QString::fromUtf8("a中b"),
                                 QByteArray("a\xD6\xD0"
                                            "b")},
                      // One character outside the code page (a pair of UTF-16 units) is one '?'.
                      EncodeCase{"outside", QString::fromUtf8("a\U0001F600b"), QByteArray("a?b")},
                      EncodeCase{"hangul", QString::fromUtf8("\uAC00"), QByteArray("?")},
                      EncodeCase{"empty", QString(), QByteArray()}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(Gbk, EncodesSingleCharacters) {
    EXPECT_EQ(EncodeGbkChar(U'a'), QByteArray("a"));
    EXPECT_EQ(EncodeGbkChar(0), QByteArray(1, '\0'));
    EXPECT_EQ(EncodeGbkChar(U'中'), QByteArray("\xD6\xD0"));
    EXPECT_EQ(EncodeGbkChar(U'\U0001F600'), QByteArray("?"));
    // The euro sign is the one single byte above ASCII in this code page.
    EXPECT_EQ(EncodeGbkChar(0x20AC), QByteArray("\x80"));
    // Not a character at all: a lone surrogate and a value beyond Unicode.
    EXPECT_EQ(EncodeGbkChar(0xD800), QByteArray("?"));
    EXPECT_EQ(EncodeGbkChar(0x110000), QByteArray("?"));
}

TEST(Gbk, DecodesWhatItEncodes) {
    const QString text = QString::fromUtf8("东厅1号桌");
    EXPECT_EQ(FromGbk(ToGbk(text)), text);
    EXPECT_EQ(FromGbk(QByteArray("\xD6\xD0\xCE\xC4")), QString::fromUtf8("中文"));
    // A lone lead byte is not swallowed.
    EXPECT_EQ(FromGbk(QByteArray("\xC4")), QString(QChar::ReplacementCharacter));
}

TEST(Gbk, CountsCharactersNotUtf16Units) {
    const std::u32string chars = CodePoints(QString::fromUtf8("a中\U0001F600"));
    EXPECT_EQ(chars, (std::u32string{U'a', U'中', U'\U0001F600'}));
}

}  // namespace
}  // namespace kestra::text
