/*
 * Shows a plain-text message box, or, with a log path set, appends the message as one compact JSON
 * line and shows nothing; open_ holds the message only while the modal box runs.
 */
#include "platform/qt/QtDialogs.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

namespace kestra::platform::qt {

void QtDialogs::ShowMessage(const QString& text, const QString& title) {
    // A box without a title of its own shows none.
    const QString& shownTitle = title;
    if (!logPath_.isEmpty()) {
        QFile log(logPath_);
        // A log that cannot be opened drops the message.
        if (log.open(QIODevice::Append | QIODevice::WriteOnly)) {
            const QJsonObject line{{"title", shownTitle}, {"text", text}};
            log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
        return;
    }
    open_ = OpenMessage{shownTitle, text};
    QMessageBox box(QMessageBox::NoIcon, shownTitle, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    open_.reset();
}

}  // namespace kestra::platform::qt
