#pragma once
// Files beside the program, and the files the running client writes for itself. Names come in
// the Windows form the game uses ("\info.mw", "\..\common\music\majiang.wav") and are joined
// to the folder with '/'.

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
    // The files this running client writes for itself (the round history), by the same kind of
    // names: in a folder of its own in the user's state folder, never beside the program, and
    // apart from every other running client's. Its ProgramFolder() is that folder.
    virtual Files& State() = 0;
};

// The program-folder path of a backslash-separated relative name.
QString JoinProgramPath(const QString& folder, const QString& relative);

}  // namespace kestra::platform
