/*
 * Declares the Qt TCP socket behind TcpSocket. The constructor already calls Renew, so socket_ is
 * never null and every method may use it.
 */
#pragma once

#include <QTcpSocket>
#include <memory>

#include "platform/App.h"
#include "platform/TcpSocket.h"

namespace kestra::platform::qt {

class QtTcpSocket : public TcpSocket {
public:
    explicit QtTcpSocket(App& app);
    ~QtTcpSocket() override;

    void ConnectToHost(const QString& host, std::uint16_t port) override;
    bool IsConnected() const override;
    void Write(const QByteArray& bytes) override;
    QByteArray ReadAll() override;
    void Close() override;
    void OnDataArrival(std::function<void(int)> handler) override { onData_ = std::move(handler); }
    void OnPeerClosed(std::function<void()> handler) override { onClosed_ = std::move(handler); }

private:
    // A fresh QTcpSocket per connection: one that is still closing ignores a new connect.
    void Renew();

    App& app_;
    std::unique_ptr<QTcpSocket> socket_;
    // Read by the current socket's signal lambdas at each signal, so a handler set after a connect
    // still takes effect.
    std::function<void(int)> onData_;
    std::function<void()> onClosed_;
};

}  // namespace kestra::platform::qt
