#include "platform/qt/QtFiles.h"

#include <QFile>
#include <QSaveFile>

namespace kestra::platform::qt {

bool QtFiles::Exists(const QString& relative) const { return QFile::exists(Path(relative)); }

bool QtFiles::Remove(const QString& relative) { return QFile::remove(Path(relative)); }

std::optional<QByteArray> QtFiles::Read(const QString& relative) const {
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool QtFiles::Write(const QString& relative, const QByteArray& bytes) {
    QSaveFile file(Path(relative));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

}  // namespace kestra::platform::qt
