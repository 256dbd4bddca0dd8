/*
 * Holds an INI file as a list of parsed lines, each keeping its original bytes, so that unchanged
 * lines are written back byte for byte. Parse sorts each line into a header, an entry or other.
 * FindSection, SectionEnd and FindEntry turn names into index ranges, and the get, write and
 * delete methods work on those ranges. IniFile wraps this with LoadIni and SaveIni, so each change
 * reads the whole file, edits it and writes all of it back.
 */
#include "platform/IniFile.h"

#include <QList>

#include "text/Gbk.h"

namespace kestra::platform {

namespace {

// Every line is written back ending in CR LF, whatever ending it had when read.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line breaks become spaces, so a section, key or value cannot split into extra lines when
// written.
QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Key and value are joined by a bare '=' with no spaces, in GBK bytes.
QByteArray EntryBytes(const QString& key, const QString& value) {
    return text::ToGbk(key) + '=' + text::ToGbk(value);
}

}  // namespace

IniText::Line IniText::Parse(const QByteArray& raw) {
    Line line;
    line.raw = raw;
    // The decoded, trimmed text is used only to classify the line; raw keeps the bytes as read.
    const QString text = text::FromGbk(raw).trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.kind = Kind::Section;
        // A header without ']' takes the rest of the line as its name: "[Main" and "[Main] x" both
        // give "Main".
        line.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0) return line;  // no key: kept, never read
    line.kind = Kind::Entry;
    line.name = text.left(equals).trimmed();
    line.value = text.mid(equals + 1);
    return line;
}

IniText::IniText(const QByteArray& bytes) {
    // Empty bytes give no lines rather than one empty line.
    if (bytes.isEmpty()) return;
    // Splitting on LF alone accepts both LF and CR LF endings; the trailing CR is cut from each
    // line below.
    QList<QByteArray> raws = bytes.split('\n');
    if (raws.last().isEmpty()) raws.removeLast();  // the text ended with a line break
    lines_.reserve(static_cast<std::size_t>(raws.size()));
    for (QByteArray& raw : raws) {
        if (raw.endsWith('\r')) raw.chop(1);
        lines_.push_back(Parse(raw));
    }
}

QByteArray IniText::ToBytes() const {
    QByteArray out;
    for (const Line& line : lines_) out += line.raw + kLineEnd;
    return out;
}

// The first match wins: a later header with the same name is never read or written through these
// methods.
int IniText::FindSection(const QString& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, section))
            return static_cast<int>(i);
    return -1;
}

// The range runs to the next header or the end of the text, so it takes in blank and unparsed
// lines that follow the section.
int IniText::SectionEnd(int header) const {
    int end = header + 1;
    while (end < static_cast<int>(lines_.size()) && lines_[end].kind != Kind::Section) ++end;
    return end;
}

int IniText::FindEntry(int header, const QString& key) const {
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, key)) return i;
    return -1;
}

QString IniText::GetIniKey(const QString& section, const QString& key) const {
    const int header = FindSection(section);
    if (header < 0) return {};
    const int entry = FindEntry(header, key);
    if (entry < 0) return {};
    // The profile reader trims the value and copies what fits into its buffer; the buffer is
    // then trimmed again and cleared of NUL characters.
    QString value = lines_[entry].value.trimmed().left(kValueLimit).trimmed();
    value.remove(QChar(u'\0'));
    return value;
}

void IniText::WriteIniKey(const QString& section, const QString& key, const QString& value) {
    // Names are flattened and trimmed before the lookup, so the name that is written is the same
    // one FindEntry compares.
    const QString sectionName = OneLine(section).trimmed();
    const QString keyName = OneLine(key).trimmed();
    const QByteArray entryBytes = EntryBytes(keyName, OneLine(value));
    int header = FindSection(sectionName);
    // A missing section is appended at the end of the text and then filled like any other section.
    if (header < 0) {
        lines_.push_back(Parse('[' + text::ToGbk(sectionName) + ']'));
        header = static_cast<int>(lines_.size()) - 1;
    }
    const int entry = FindEntry(header, keyName);
    if (entry >= 0) {
        // An existing key is replaced where it stands; the name is written as given here, so its
        // case may change.
        lines_[entry] = Parse(entryBytes);
        return;
    }
    // A new key goes after the section's last entry, before any blank lines that follow it.
    int at = header + 1;
    const int end = SectionEnd(header);
    // Example: with the header at 0, entries at 1 and 2, a blank line at 3 and the next header at
    // 4, at becomes 3. With no entries, at stays right after the header.
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry) at = i + 1;
    lines_.insert(lines_.begin() + at, Parse(entryBytes));
}

void IniText::DelIniKey(const QString& section, const QString& key) {
    const int header = FindSection(section);
    if (header < 0) return;
    const int entry = FindEntry(header, key);
    // Only the first matching entry goes, so a duplicate key further down becomes the one that is
    // read.
    if (entry >= 0) lines_.erase(lines_.begin() + entry);
}

void IniText::DelIniSec(const QString& section) {
    const int header = FindSection(section);
    if (header < 0) return;
    // Removes the header and every line up to the next header, blank and unparsed lines included.
    lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
}

std::optional<IniText> LoadIni(const Files& files, const QString& name) {
    // A missing file counts as empty, so the first write creates it.
    if (!files.Exists(name)) return IniText();
    const std::optional<QByteArray> bytes = files.Read(name);
    if (!bytes) return std::nullopt;
    return IniText(*bytes);
}

bool SaveIni(Files& files, const QString& name, const IniText& text) {
    return files.Write(name, text.ToBytes());
}

QString IniFile::GetIniKey(const QString& section, const QString& key) const {
    // An unreadable file reads as an empty value, the same as a missing key.
    const std::optional<IniText> text = LoadIni(files_, name_);
    return text ? text->GetIniKey(section, key) : QString();
}

template <typename Change>
void IniFile::Update(Change&& change) {
    std::optional<IniText> text = LoadIni(files_, name_);
    if (!text) return;  // a file that cannot be read is not overwritten
    change(*text);
    SaveIni(files_, name_, *text);  // a refused write is ignored, as the profile writer's is
}

void IniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) {
    Update([&](IniText& text) { text.WriteIniKey(section, key, value); });
}

void IniFile::DelIniKey(const QString& section, const QString& key) {
    Update([&](IniText& text) { text.DelIniKey(section, key); });
}

void IniFile::DelIniSec(const QString& section) {
    Update([&](IniText& text) { text.DelIniSec(section); });
}

}  // namespace kestra::platform
