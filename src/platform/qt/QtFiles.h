#pragma once

#include "platform/Files.h"

namespace kestra::platform::qt {

// Files beside the program (the folder of the executable).
class QtFiles : public Files {
public:
    explicit QtFiles(QString folder) : folder_(std::move(folder)) {}
    QString ProgramFolder() const override { return folder_; }
    bool Exists(const QString& relative) const override;
    bool Remove(const QString& relative) override;
    std::optional<QByteArray> Read(const QString& relative) const override;
    bool Write(const QString& relative, const QByteArray& bytes) override;

private:
    QString Path(const QString& relative) const { return JoinProgramPath(folder_, relative); }
    QString folder_;
};

}  // namespace kestra::platform::qt
