#pragma once
// A fresh private link folder for one test: KESTRA_LINK_DIR points at it while the object
// lives, so lobby windows and clients of this test meet nobody else's.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kestra::lobby::test {

class PrivateLinkDir {
public:
    PrivateLinkDir() : link_(dir_.path() + QStringLiteral("/link")) {
        QDir().mkpath(link_);
        chmod(QFile::encodeName(link_).constData(), 0700);
        old_ = qgetenv("KESTRA_LINK_DIR");
        qputenv("KESTRA_LINK_DIR", QFile::encodeName(link_));
    }
    ~PrivateLinkDir() {
        if (old_.isEmpty())
            qunsetenv("KESTRA_LINK_DIR");
        else
            qputenv("KESTRA_LINK_DIR", old_);
    }
    PrivateLinkDir(const PrivateLinkDir&) = delete;
    PrivateLinkDir& operator=(const PrivateLinkDir&) = delete;

    // A file path inside the temporary folder.
    QString File(const QString& name) const { return dir_.path() + '/' + name; }
    const QString& link() const { return link_; }

private:
    QTemporaryDir dir_;
    QString link_;
    QByteArray old_;
};

}  // namespace kestra::lobby::test
