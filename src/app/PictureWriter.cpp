#include "app/PictureWriter.h"

#include <QSaveFile>

namespace kestra::app {

namespace {

// Light compression: a picture at a device pixel ratio of 2 has millions of pixels, and the
// default compression spends several times as long on it for a somewhat smaller file.
constexpr int kPngQuality = 80;

}  // namespace

PictureWriter::PictureWriter() {
    pool_.setMaxThreadCount(1);  // one at a time: the last picture handed over is the one kept
}

PictureWriter::~PictureWriter() {
    Wait();
}

void PictureWriter::Save(QImage picture, const QString& path) {
    pool_.start([picture = std::move(picture), path] {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG", kPngQuality))
            file.commit();
    });
}

void PictureWriter::Wait() {
    pool_.waitForDone();
}

}  // namespace kestra::app
