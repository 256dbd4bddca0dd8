/*
 * Wraps one QTcpSocket at a time, replaced by Renew on every connect and close; its signals reach
 * the stored handlers unless the app has ended.
 */
#include "platform/qt/QtTcpSocket.h"

namespace kestra::platform::qt {

namespace {

// How long a close waits for written bytes (the leave frame) to reach the network.
constexpr int kFlushWaitMs = 200;

}  // namespace

QtTcpSocket::QtTcpSocket(App& app) : app_(app) {
    Renew();
}

QtTcpSocket::~QtTcpSocket() {
    if (socket_) socket_->disconnect();
}

void QtTcpSocket::Renew() {
    if (socket_) {
        // Signals are cut before abort, so closing the old socket calls no handler; deleteLater
        // defers its deletion to the event loop, out of any of its own signals still running.
        socket_->disconnect();
        socket_->abort();
        socket_.release()->deleteLater();
    }
    socket_ = std::make_unique<QTcpSocket>();
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QTcpSocket* s = socket_.get();
    QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
        if (app_.Ended() || !onData_) return;
        Guard([&] { onData_(static_cast<int>(s->bytesAvailable())); });
    });
    QObject::connect(s, &QTcpSocket::disconnected, [this] {
        if (app_.Ended() || !onClosed_) return;
        Guard(onClosed_);
    });
}

void QtTcpSocket::ConnectToHost(const QString& host, std::uint16_t port) {
    Renew();
    socket_->connectToHost(host, port);
}

bool QtTcpSocket::IsConnected() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void QtTcpSocket::Write(const QByteArray& bytes) {
    if (!IsConnected()) return;
    socket_->write(bytes);
    socket_->flush();
}

QByteArray QtTcpSocket::ReadAll() {
    return socket_->readAll();
}

void QtTcpSocket::Close() {
    // Waits at most kFlushWaitMs, and only when bytes are still queued on a live connection.
    if (IsConnected() && socket_->bytesToWrite() > 0) {
        socket_->flush();
        socket_->waitForBytesWritten(kFlushWaitMs);
    }
    Renew();
}

}  // namespace kestra::platform::qt
