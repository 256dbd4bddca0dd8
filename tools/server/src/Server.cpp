/*
 * Runs one table behind a TCP listener. Each accepted socket becomes a Session that shares one
 * TokenSource and gets a login deadline. Received frames go through kRoutes to a handler chosen by
 * command code and by whether the session has logged in. Login and reconnection handlers check
 * accounts and tokens, then bind the session to a seat in seated_. The table talks back through
 * the TableSink methods, and the frames it addresses to a seat are forwarded to the bound session.
 * Per-seat token records in lostTokens_ and carriedTokens_ decide which echoed tokens a
 * reconnection may present.
 */
#include "Server.h"

#include <QRandomGenerator>

#include "Frames.h"

namespace kestra::server {

using net::Packet;
namespace cmd = net::cmd;

// Every command a client may send, the stage of the connection it belongs to, and its
// handler. Anything else is garbage and closes the connection.
const std::array<Server::Route, 7> Server::kRoutes = {{
    {cmd::kLogin, Stage::Fresh, &Server::OnLogin},
    {cmd::kReconnectLogin, Stage::Fresh, &Server::OnReconnect},
    {cmd::kStake, Stage::Seated, &Server::OnStake},
    {cmd::kBankDecision, Stage::Seated, &Server::OnBankDecision},
    {cmd::kLeaveOrContinue, Stage::Seated, &Server::OnLeaveOrContinue},
    {cmd::kChat, Stage::Seated, &Server::OnChat},
    {cmd::kKeepAlive, Stage::Seated, &Server::OnKeepAlive},
}};

// The token counter starts at a random 16-bit value; table_ is declared last among the members, so
// it is built after everything it may call back into through this sink.
Server::Server(const ServerOptions& options, Accounts accounts, Scheduler& scheduler, FrameLog& log)
    : options_(options),
      accounts_(std::move(accounts)),
      scheduler_(scheduler),
      log_(log),
      tokens_(static_cast<std::uint16_t>(QRandomGenerator::global()->generate())),
      table_(options.table, scheduler, *this) {
    QObject::connect(&listener_, &QTcpServer::newConnection, this, [this] { Accept(); });
}

// Pending login deadlines are cancelled so none fires into a destroyed server, and each close
// callback is cleared so sessions torn down with the server do not call Gone on it.
Server::~Server() {
    for (Scheduler::Id id : loginTimers_) scheduler_.Cancel(id);
    for (auto& session : sessions_) session->onClosed = nullptr;
}

bool Server::Listen(QString* error) {
    QHostAddress address;
    // setAddress accepts only a literal address, so a host name is refused here.
    if (!address.setAddress(options_.host)) {
        *error = QStringLiteral("not an address: ") + options_.host;
        return false;
    }
    if (!listener_.listen(address, static_cast<quint16>(options_.port))) {
        *error = listener_.errorString();
        return false;
    }
    log_.Note(QStringLiteral("listening on %1:%2, deal key %3")
                  .arg(options_.host)
                  .arg(listener_.serverPort())
                  .arg(options_.table.dealKey));
    return true;
}

bool Server::Drop(int seat) {
    Session* session = seated_.at(seat);
    if (!session) return false;
    // Abort runs Gone through the close callback, so the seat is freed, its tokens kept and the
    // table told, the same path a dropped connection takes.
    session->Abort(QStringLiteral("dropped on request"));
    return true;
}

bool Server::Hold(int seat, bool on) {
    Session* session = seated_.at(seat);
    if (session) {
        session->Hold(on);
        return true;
    }
    // Without a connection, only a human seat waiting for a reconnection can be marked;
    // OnReconnect applies the mark to the returning connection.
    const SeatState& away = table_.seat(seat);
    if (away.kind != SeatState::Kind::Human || away.connected) return false;
    holdReturn_[seat] = on;
    return true;
}

bool Server::Flood(int seat, int count) {
    Session* session = seated_.at(seat);
    if (!session) return false;
    session->Flood(count);
    return true;
}

int Server::OpenConnections() const {
    int n = 0;
    for (const auto& session : sessions_) n += session->open() ? 1 : 0;
    return n;
}

void Server::Accept() {
    while (QTcpSocket* socket = listener_.nextPendingConnection()) {
        auto session = std::make_unique<Session>(socket, log_, tokens_);
        session->onFrame = [this](Session& s, const Packet& p) { Received(s, p); };
        session->onClosed = [this](Session& s) { Gone(s); };
        session->id = ++lastSessionId_;
        log_.Note(QStringLiteral("%1 connected").arg(session->name()));
        const std::uint64_t id = session->id;
        sessions_.push_back(std::move(session));
        // The deadline captures the session id rather than a pointer: by the time it fires the
        // session may already be erased, and the search then finds nothing.
        loginTimers_.push_back(scheduler_.After(options_.loginWaitMs, [this, id] {
            for (auto& s : sessions_)
                if (s->id == id && !s->loggedIn) s->Abort(QStringLiteral("no login in time"));
        }));
    }
}

void Server::Received(Session& session, const Packet& p) {
    const Stage stage = session.loggedIn ? Stage::Seated : Stage::Fresh;
    if (frames::HeadIsZero(p)) {
        for (const Route& route : kRoutes) {
            if (route.code != p.code()) continue;
            // The first route with the code decides: a known command sent in the wrong stage, such
            // as a stake before login or a login after seating, falls through to the abort.
            if (route.stage != stage) break;
            (this->*route.handle)(session, p);
            return;
        }
    }
    session.Abort(QStringLiteral("garbage frame (command %1)").arg(p.code()));
}

void Server::Gone(Session& session) {
    const int seat = session.seat;
    // Only the session still bound to the seat releases it; a session displaced by a new login or
    // reconnection had its seat set to -1 first, so it leaves the table alone.
    if (seat >= 0 && seated_[seat] == &session) {
        seated_[seat] = nullptr;
        // The lost connection's tokens are kept so a later reconnection can echo one of them.
        lostTokens_[seat] = session.tokens();
        table_.ConnectionLost(seat);
    }
    log_.Note(QStringLiteral("%1 disconnected").arg(session.name()));
    // The session may be deep in its own call stack: let it go once control returns.
    Session* gone = &session;
    QMetaObject::invokeMethod(
        this,
        [this, gone] {
            // Erasing destroys the Session, so it is done from the event loop rather than inside
            // the call chain that reached Gone.
            std::erase_if(sessions_, [gone](const auto& s) { return s.get() == gone; });
        },
        Qt::QueuedConnection);
}

void Server::OnLogin(Session& session, const Packet& p) {
    const auto login = frames::ReadLogin(p);
    if (!login) {
        session.Abort(QStringLiteral("unreadable login"));
        return;
    }
    const auto profile = accounts_.Check(login->account, login->credential);
    if (!profile) {
        Refuse(
            session, frames::LoginAnswer(frames::LoginResult::Refused, 0, 0, QString()),
            QStringLiteral("wrong login for account %1").arg(QString::fromLatin1(login->account)));
        return;
    }
    // The old seat is read before SeatHuman, which may put the account back in it, so a still-open
    // older connection can be found and closed.
    const int previous = table_.SeatOf(profile->account);
    const std::optional<int> seat = table_.SeatHuman(*profile);
    if (!seat) {
        Refuse(session, frames::LoginAnswer(frames::LoginResult::CannotStart, 0, 0, QString()),
               QStringLiteral("no seat for %1 now").arg(profile->account));
        return;
    }
    if (previous >= 0 && seated_[previous]) {
        // A new login for a seated account replaces the old connection.
        Session* old = seated_[previous];
        seated_[previous] = nullptr;
        old->seat = -1;
        old->Abort(QStringLiteral("replaced by a new login"));
    }
    session.Send(frames::LoginAnswer(frames::LoginResult::Accepted, options_.autoPlayThreshold,
                                     options_.turnLength, options_.adAddress));
    // A fresh login starts the seat's token record and hold mark over, so tokens from earlier
    // connections cannot open a reconnection.
    carriedTokens_[*seat] = TokenHistory{};
    holdReturn_[*seat] = false;
    TakeSeat(session, *seat);
    table_.Welcome(*seat);
}

void Server::OnReconnect(Session& session, const Packet& p) {
    const auto login = frames::ReadLogin(p);
    if (!login) {
        session.Abort(QStringLiteral("unreadable reconnect login"));
        return;
    }
    // The one-shot refusal is used up by this attempt whatever its outcome.
    const bool refuseOnRequest = std::exchange(refuseNextReconnect_, false);
    const auto profile = accounts_.Check(login->account, login->credential);
    const int seat = profile ? table_.SeatOf(profile->account) : -1;
    // The client may notice a dead connection before the server does: a token of the
    // connection still held for the seat counts as well, and that connection is let go.
    Session* stillOpen = seat >= 0 ? seated_[seat] : nullptr;
    // Tokens come from the connection still bound to the seat, or else from the one the seat lost
    // while it waits disconnected; with neither there is no seat to return to.
    const TokenHistory* last = stillOpen                                   ? &stillOpen->tokens()
                               : seat >= 0 && !table_.seat(seat).connected ? &lostTokens_[seat]
                                                                           : nullptr;
    // A connection lost before its client processed any of its frames leaves the client with
    // a token of an earlier one: every token from the last one accepted onward is good.
    std::optional<TokenHistory> stamped;
    // Example: carried tokens 5, 6 and a last connection that wrote 9, 10, 11 give 5, 6, 9, 10,
    // 11; an echoed 6 is accepted and the carried record becomes 6, 9, 10, 11.
    if (last) {
        stamped = carriedTokens_[seat];
        stamped->Append(*last);
    }
    QString why;
    // Reasons are checked in this order, so a refusal on request only shows once every other check
    // would have passed.
    if (!profile)
        why = QStringLiteral("wrong credentials");
    else if (!stamped)
        why = QStringLiteral("no seat to return to");
    else if (!stamped->Contains(login->token))
        why = QStringLiteral("token %1 was not stamped to the seat since its last return")
                  .arg(login->token);
    else if (refuseOnRequest)
        why = QStringLiteral("refused on request");
    if (!why.isEmpty()) {
        Refuse(session, frames::ReconnectAnswer(false),
               QStringLiteral("reconnect of %1 refused: %2")
                   .arg(QString::fromLatin1(login->account), why));
        return;
    }
    if (stillOpen) {
        seated_[seat] = nullptr;
        stillOpen->seat = -1;
        stillOpen->Abort(QStringLiteral("replaced by a reconnection"));
    }
    carriedTokens_[seat] = stamped->From(login->token);
    // The hold is set before the answer is sent, so the reconnect answer is the first frame held.
    if (std::exchange(holdReturn_[seat], false)) session.Hold(true);
    session.Send(frames::ReconnectAnswer(true));
    TakeSeat(session, seat);
    table_.Reconnected(seat);
}

void Server::OnStake(Session& session, const Packet& p) {
    if (const auto stake = frames::ReadStake(p)) table_.Stake(session.seat, *stake);
}

void Server::OnBankDecision(Session& session, const Packet& p) {
    if (const auto giveUp = frames::ReadGiveUp(p)) table_.BankDecision(session.seat, *giveUp);
}

void Server::OnLeaveOrContinue(Session& session, const Packet& p) {
    const auto continuing = frames::ReadContinue(p);
    // An unreadable choice compares equal to neither value and is ignored.
    if (continuing == false)
        table_.Leave(session.seat);
    else if (continuing == true)
        table_.Ready(session.seat);
}

void Server::OnChat(Session& session, const Packet& p) {
    table_.Chat(session.seat, p);
}

void Server::OnKeepAlive(Session&, const Packet&) {}

void Server::Refuse(Session& session, const Packet& answer, const QString& why) {
    log_.Note(why);
    session.Send(answer);
    // Closing after the flush lets the refusal answer reach the client first.
    session.CloseAfterFlush();
}

void Server::TakeSeat(Session& session, int seat) {
    session.loggedIn = true;
    session.seat = seat;
    session.SetName(session.name() + QStringLiteral("/") + table_.seat(seat).profile.account);
    seated_[seat] = &session;
    lostTokens_[seat] = TokenHistory{};  // back in his seat: old tokens open nothing any more
}

void Server::Deliver(int seat, const Packet& p) {
    // Frames for a seat with no connection are dropped.
    if (Session* session = seated_.at(seat)) session->Send(p);
}

// Called by the table to remove a player: every token record and the hold mark for the seat are
// cleared so no reconnection can reclaim it.
void Server::Disconnect(int seat) {
    Session* session = seated_.at(seat);
    lostTokens_[seat] = TokenHistory{};
    carriedTokens_[seat] = TokenHistory{};
    holdReturn_[seat] = false;
    if (!session) return;
    seated_[seat] = nullptr;
    // The seat is unbound before closing, so this session's Gone does not report a lost connection
    // back to the table; the flush lets queued frames still go out.
    session->seat = -1;
    session->CloseAfterFlush();
}

void Server::Retire(const Profile& profile) {
    accounts_.Remember(profile);
}

void Server::Note(const QString& text) {
    log_.Note(text);
}

void Server::HandSettled(const HandReport& report) {
    if (onHandSettled) onHandSettled(report);
}

void Server::GameSettled() {
    if (onGameSettled) onGameSettled();
}

}  // namespace kestra::server
