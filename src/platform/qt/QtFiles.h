#pragma once

#include <memory>

#include "platform/Files.h"

namespace kestra::platform::qt {

// Files in a folder: the program's, and for State() this client's own folder in the user's
// state folder. The own folder is made on the first write and removed with what it holds when
// the program ends (and when a client that no longer runs left one behind).
class QtFiles : public Files {
public:
    // Files beside the program in `folder`; `stateFolder` is this client's own folder (empty:
    // there is none, and writing there fails).
    QtFiles(QString folder, QString stateFolder);
    ~QtFiles() override;
    QString ProgramFolder() const override { return folder_; }
    bool Exists(const QString& relative) const override;
    bool Remove(const QString& relative) override;
    std::optional<QByteArray> Read(const QString& relative) const override;
    bool Write(const QString& relative, const QByteArray& bytes) override;
    Files& State() override { return state_ ? *state_ : *this; }

private:
    explicit QtFiles(QString ownFolder);
    // Nothing (so every operation fails) when there is no folder.
    QString Path(const QString& relative) const {
        return folder_.isEmpty() ? QString() : JoinProgramPath(folder_, relative);
    }
    QString folder_;
    bool own_ = false;
    std::unique_ptr<QtFiles> state_;
};

// This running client's own folder for the files it writes: "clients/<process id>" in the
// user's state folder (Qt's state location where it has one, else its application data
// location). Empty when the system names none.
QString ClientStateFolder();

}  // namespace kestra::platform::qt
