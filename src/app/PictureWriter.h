#pragma once
// Writes pictures of the table (the scene dump's) on a thread of its own, so that encoding a
// large picture never holds the table up.

#include <QImage>
#include <QString>
#include <QThreadPool>

namespace kestra::app {

class PictureWriter {
public:
    PictureWriter();
    // Waits for the pictures handed over.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Writes `picture` to `path` as PNG, whole: a temporary file beside it, then a rename, so a
    // reader never sees part of one. Pictures are written in the order they were handed over.
    void Save(QImage picture, const QString& path);
    // Returns once every picture handed over is written.
    void Wait();

private:
    QThreadPool pool_;
};

}  // namespace kestra::app
