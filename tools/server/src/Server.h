#pragma once
// The listening server: accepts connections, checks logins and reconnections, routes every
// received command to its handler through one table, and carries the table's frames to the
// seated players' connections.

#include <QObject>
#include <QTcpServer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Accounts.h"
#include "FrameLog.h"
#include "Options.h"
#include "Scheduler.h"
#include "Session.h"
#include "Table.h"

namespace kestra::server {

class Server : public QObject, private TableSink {
public:
    Server(const ServerOptions& options, Accounts accounts, Scheduler& scheduler, FrameLog& log);
    ~Server() override;

    bool Listen(QString* error);
    quint16 port() const { return listener_.serverPort(); }

    Table& table() { return table_; }
    const Accounts& accounts() const { return accounts_; }

    // --- control ---
    bool Drop(int seat);  // closes a seated human's connection as a network failure would
    void RefuseNextReconnect() { refuseNextReconnect_ = true; }
    // Holds or releases the frames of a seat's connection; for a seat kept for a reconnection,
    // the frames of the connection it comes back on (the reconnect answer first).
    bool Hold(int seat, bool on);
    bool Flood(int seat, int count);
    int OpenConnections() const;
    // Called after every hand shown down and paid.
    std::function<void(const HandReport&)> onHandSettled;
    // Called after every settled game.
    std::function<void()> onGameSettled;

private:
    enum class Stage { Fresh, Seated };
    using Handler = void (Server::*)(Session&, const net::Packet&);
    struct Route {
        std::uint8_t code;
        Stage stage;
        Handler handle;
    };
    static const std::array<Route, 7> kRoutes;

    void Accept();
    void Received(Session& session, const net::Packet& p);
    void Gone(Session& session);

    void OnLogin(Session& session, const net::Packet& p);
    void OnReconnect(Session& session, const net::Packet& p);
    void OnStake(Session& session, const net::Packet& p);
    void OnBankDecision(Session& session, const net::Packet& p);
    void OnLeaveOrContinue(Session& session, const net::Packet& p);
    void OnChat(Session& session, const net::Packet& p);
    void OnKeepAlive(Session& session, const net::Packet& p);

    void Refuse(Session& session, const net::Packet& answer, const QString& why);
    void TakeSeat(Session& session, int seat);

    // TableSink
    void Deliver(int seat, const net::Packet& p) override;
    void Disconnect(int seat) override;
    void Retire(const Profile& profile) override;
    void Note(const QString& text) override;
    void HandSettled(const HandReport& report) override;
    void GameSettled() override;

    ServerOptions options_;
    Accounts accounts_;
    Scheduler& scheduler_;
    FrameLog& log_;
    QTcpServer listener_;
    std::vector<std::unique_ptr<Session>> sessions_;
    std::array<Session*, kSeats> seated_{};
    std::array<TokenHistory, kSeats> lostTokens_{};  // of the connection each seat lost
    // The tokens of a seat's earlier connections that its client may still hold: from the one
    // its last accepted reconnection carried onward (the client's token only moves forward).
    std::array<TokenHistory, kSeats> carriedTokens_{};
    std::array<bool, kSeats> holdReturn_{};  // hold the seat's next reconnection's frames
    bool refuseNextReconnect_ = false;
    std::uint64_t lastSessionId_ = 0;
    TokenSource tokens_;
    std::vector<Scheduler::Id> loginTimers_;
    Table table_;
};

}  // namespace kestra::server
