/*
 * Formats timestamped lines for received messages and for notes, and writes each line to one
 * stream, to the log file opened in append mode and to a listener. Message and Output write to the
 * output stream and Note to the notes stream; all three go through Write, so the file and the
 * listener see every line.
 */
#include "MessageLog.h"

#include "MessageNames.h"

namespace kestra::lobby {

namespace {

// Always in UTC with milliseconds, whatever the local time zone is.
QString Time(const QDateTime& when) {
    return when.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

QString FormatMessageLine(const QDateTime& when, const platform::LobbyMessage& message) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(Time(when))
        .arg(message.message)
        .arg(message.wParam)
        .arg(message.lParam)
        .arg(ReceivedName(message));
}

QString FormatNoteLine(const QDateTime& when, const QString& text) {
    return QStringLiteral("%1 # %2").arg(Time(when), text);
}

bool MessageLog::OpenFile(const QString& path, QString& error) {
    file_.setFileName(path);
    if (file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return true;
    error = file_.errorString();
    return false;
}

void MessageLog::Message(const platform::LobbyMessage& message) {
    Write(out_, FormatMessageLine(QDateTime::currentDateTimeUtc(), message));
}

void MessageLog::Note(const QString& text) {
    Write(notes_, FormatNoteLine(QDateTime::currentDateTimeUtc(), text));
}

void MessageLog::Output(const QString& text) {
    Write(out_, text);
}

// Null or unopened devices are skipped, so a missing stream or an absent log file is silently
// passed over. Files are flushed after each line, so the log is current while the lobby runs. The
// listener gets the line without its newline.
void MessageLog::Write(QIODevice* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    for (QIODevice* device : {stream, static_cast<QIODevice*>(&file_)}) {
        if (!device || !device->isOpen()) continue;
        device->write(bytes);
        if (auto* file = qobject_cast<QFileDevice*>(device)) file->flush();
    }
    if (listener_) listener_(line);
}

}  // namespace kestra::lobby
