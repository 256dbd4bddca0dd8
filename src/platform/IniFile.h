#pragma once
// Settings-style files beside the program: sections in square brackets, one "key=value" per
// line, in GBK. Section and key names match without regard to case, as the system's profile
// functions do. Keys and values are plain text: nothing read here is ever used as a path.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Files.h"

namespace kestra::platform {

// The text of an INI file held in memory. Lines it does not understand are kept as they
// are, so rewriting a damaged file loses nothing that was in it.
class IniText {
public:
    IniText() = default;
    explicit IniText(const QByteArray& bytes);

    // The file's bytes: every line ended by CR LF.
    QByteArray ToBytes() const;

    // The value of the key as a profile reader returns it: spaces around it trimmed, NUL
    // characters removed, cut to kValueLimit characters; empty when the key or the section is
    // missing.
    QString GetIniKey(const QString& section, const QString& key) const;
    // Sets the key, adding it at the end of its section (and the section at the end of the
    // text) when missing. Line breaks in any of the three texts become spaces: a value is one
    // line.
    void WriteIniKey(const QString& section, const QString& key, const QString& value);
    void DelIniKey(const QString& section, const QString& key);
    void DelIniSec(const QString& section);

    // A value comes back in a buffer of 1024 characters, its last one the terminator.
    static constexpr int kValueLimit = 1023;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QByteArray raw;
        Kind kind = Kind::Other;
        QString name;   // the section's or the key's name
        QString value;  // an entry's value, untrimmed
    };
    static Line Parse(const QByteArray& raw);
    // The index of the first header of the section, or -1.
    int FindSection(const QString& section) const;
    // The end (exclusive) of the section whose header is at `header`.
    int SectionEnd(int header) const;
    int FindEntry(int header, const QString& key) const;

    std::vector<Line> lines_;
};

// Reads a file beside the program: an empty text when it does not exist; nothing when it
// exists but cannot be read (so that no caller writes over a file it could not read).
std::optional<IniText> LoadIni(const Files& files, const QString& name);
// Writes the whole text; false when the system refuses.
bool SaveIni(Files& files, const QString& name, const IniText& text);

// The INI store: every call reads the file, and every change writes it back at once.
class IniFile {
public:
    IniFile(Files& files, QString name) : files_(files), name_(std::move(name)) {}

    const QString& INIFileName() const { return name_; }
    void SetINIFileName(const QString& name) { name_ = name; }

    QString GetIniKey(const QString& section, const QString& key) const;
    void WriteIniKey(const QString& section, const QString& key, const QString& value);
    void DelIniKey(const QString& section, const QString& key);
    void DelIniSec(const QString& section);

private:
    template <typename Change>
    void Update(Change&& change);

    Files& files_;
    QString name_;
};

}  // namespace kestra::platform
