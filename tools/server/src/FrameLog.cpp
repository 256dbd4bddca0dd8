#include "FrameLog.h"

#include <QDateTime>
#include <QStringList>

#include "Frames.h"
#include "net/PacketReader.h"

namespace kestra::server {

namespace {

using net::Packet;
using net::ReadBigEndian;
using net::ReadLittleEndian;

QString Num(double v) {
    return QString::number(v, 'f', 0);
}

QString Text(const Packet& p, std::size_t offset, std::size_t length) {
    return net::ReadDoubleByteAware(p, offset, length, false);
}

QString DescribeIn(const Packet& p) {
    switch (p.code()) {
        case net::cmd::kLogin:
        case net::cmd::kReconnectLogin:
            // The credential is never decoded here, whatever it holds.
            return QStringLiteral("%1 account=%2 credential=*** token=%3")
                .arg(p.code() == net::cmd::kLogin ? "login" : "reconnect-login",
                     net::ReadBytePerChar(p, 16, 16))
                .arg(frames::TokenOf(p));
        case net::cmd::kStake:
            if (p[8] == 1) return QStringLiteral("stake seat=%1 whole-bank").arg(p[6]);
            return QStringLiteral("stake seat=%1 kind=%2 amount=%3")
                .arg(p[6])
                .arg(p[8])
                .arg(Num(ReadBigEndian(p, 12, 4)));
        case net::cmd::kBankDecision:
            return QStringLiteral("bank-decision seat=%1 %2")
                .arg(p[6])
                .arg(p[9] == 1   ? "give-up"
                     : p[9] == 2 ? "keep"
                                 : "unknown");
        case net::cmd::kLeaveOrContinue:
            return QStringLiteral("%1 seat=%2 flag=%3")
                .arg(p[15] == 0   ? "leave"
                     : p[15] == 1 ? "continue"
                                  : "seat-flag")
                .arg(p[6])
                .arg(p[15]);
        case net::cmd::kChat:
            return QStringLiteral("chat seat=%1 target=%2 text=\"%3\"")
                .arg(p[6])
                .arg(p[11])
                .arg(Text(p, 16, 200));
        case net::cmd::kKeepAlive:
            return QStringLiteral("keep-alive seat=%1").arg(p[6]);
        default:
            return QStringLiteral("unknown");
    }
}

QString DescribeOut(const Packet& p) {
    switch (p.code()) {
        case net::cmd::kLogin:
            return QStringLiteral("login-answer result=%1 auto-play=%2 turn=%3 ad=\"%4\"")
                .arg(p[15])
                .arg(p[9])
                .arg(p[11])
                .arg(net::ReadBytePerChar(p, 16, 100));
        case net::cmd::kReconnectAnswer:
            return QStringLiteral("reconnect-answer result=%1").arg(p[15]);
        case net::cmd::kPlayerInfo:
            return QStringLiteral(
                       "player-info to=%1 seat=%2 account=%3 name=\"%4\" face=%5 "
                       "sex=%6 coins=%7 ready=%8")
                .arg(p[6])
                .arg(p[226])
                .arg(net::ReadBytePerChar(p, 168, 16), Text(p, 16, 32),
                     net::ReadBytePerChar(p, 48, 16))
                .arg(p[64])
                .arg(Num(ReadLittleEndian(p, 96, 8)))
                .arg(p[208]);
        case net::cmd::kReady:
            return QStringLiteral("ready account=%1").arg(net::ReadBytePerChar(p, 16, 16));
        case net::cmd::kHandStart:
            return QStringLiteral("hand-start banker=%1 unit=%2 bank=%3 pool=%4 hand=%5")
                .arg(p[6])
                .arg(Num(ReadBigEndian(p, 8, 4)), Num(ReadLittleEndian(p, 16, 8)),
                     Num(ReadBigEndian(p, 24, 4)))
                .arg(p[28] + 1);
        case net::cmd::kStake:
            if (p[8] == 1) {
                QStringList limits;
                for (int i = 0; i < 3; ++i)
                    limits << QStringLiteral("%1:%2")
                                  .arg(p[16 + 5 * i])
                                  .arg(Num(ReadBigEndian(p, 17 + 5 * i, 4)));
                return QStringLiteral("staking-opens limits=") + limits.join(',');
            }
            return QStringLiteral("stake-report seat=%1 %2")
                .arg(p[6])
                .arg(p[9] == 1 ? QStringLiteral("whole-bank")
                               : QStringLiteral("amount=") + Num(ReadBigEndian(p, 12, 4)));
        case net::cmd::kHandResult: {
            QStringList entries;
            for (int i = 0; i < 4; ++i) {
                const std::size_t b = 16 + 20 * i;
                entries << QStringLiteral("%1:tiles=%2/%3,%4,stake=%5,balance=%6")
                               .arg(p[b])
                               .arg(p[b + 9])
                               .arg(p[b + 10])
                               .arg(p[b + 16] != 2   ? "idle"
                                    : p[b + 11] == 1 ? "won"
                                                     : "lost")
                               .arg(Num(ReadBigEndian(p, b + 12, 4)),
                                    Num(ReadLittleEndian(p, b + 1, 8)));
            }
            return QStringLiteral("hand-result pool=%1 ").arg(Num(ReadBigEndian(p, 8, 4))) +
                   entries.join(' ');
        }
        case net::cmd::kBankDecision:
            return QStringLiteral("bank-given-up flag=%1").arg(p[9]);
        case net::cmd::kSettlement: {
            QStringList entries;
            for (int i = 0; i < 4; ++i) {
                const std::size_t b = 16 + 30 * i;
                entries << QStringLiteral("%1:gross=%2,net=%3,level=%4,outcome=%5")
                               .arg(p[b])
                               .arg(Num(ReadLittleEndian(p, b + 5, 8)),
                                    Num(ReadLittleEndian(p, b + 13, 8)))
                               .arg(p[b + 21])
                               .arg(p[b + 22]);
            }
            return QStringLiteral("settlement room=%1 unit=%2 ")
                       .arg(Num(ReadBigEndian(p, 8, 4)))
                       .arg(p[15]) +
                   entries.join(' ');
        }
        case net::cmd::kLeaveOrContinue:
            return QStringLiteral("%1 remaining=%2")
                .arg(p[15] == 1 ? "seats-left" : "coin-shortage")
                .arg(p[6]);
        case net::cmd::kChat:
            return QStringLiteral("chat seat=%1 target=%2 text=\"%3\"")
                .arg(p[6])
                .arg(p[11])
                .arg(Text(p, 16, 200));
        case net::cmd::kPlayerLeft:
            return QStringLiteral("player-left account=%1").arg(net::ReadBytePerChar(p, 16, 16));
        case net::cmd::kExitNotice:
            return QStringLiteral("exit-notice text=\"%1\"").arg(Text(p, 16, 200));
        case 0:
            return QStringLiteral("blank");
        default:
            return QStringLiteral("unknown");
    }
}

}  // namespace

QString DescribeFrame(const Packet& p, Direction direction) {
    return QStringLiteral("%1 %2").arg(p.code()).arg(direction == Direction::In ? DescribeIn(p)
                                                                                : DescribeOut(p));
}

void FrameLog::Frame(Direction direction, const QString& peer, const Packet& p) {
    sink_(QStringLiteral("%1 %2 %3 [%4] %5")
              .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz")),
                   direction == Direction::In ? QStringLiteral("<-") : QStringLiteral("->"), peer)
              .arg(frames::TokenOf(p))
              .arg(DescribeFrame(p, direction)));
}

void FrameLog::Note(const QString& text) {
    sink_(QStringLiteral("%1 ** %2")
              .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz")), text));
}

}  // namespace kestra::server
