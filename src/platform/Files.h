#pragma once
// Files beside the program. Names come in the Windows form the game uses ("\info.mw",
// "\..\common\music\majiang.wav") and are joined to the program folder with '/'.

#include <QByteArray>
#include <QString>
#include <optional>

namespace kestra::platform {

class Files {
public:
    virtual ~Files() = default;
    virtual QString ProgramFolder() const = 0;
    virtual bool Exists(const QString& relative) const = 0;
    virtual bool Remove(const QString& relative) = 0;
    virtual std::optional<QByteArray> Read(const QString& relative) const = 0;
    // Replaces the file as a whole (temporary file, then rename).
    virtual bool Write(const QString& relative, const QByteArray& bytes) = 0;
};

// The program-folder path of a backslash-separated relative name.
QString JoinProgramPath(const QString& folder, const QString& relative);

}  // namespace kestra::platform
