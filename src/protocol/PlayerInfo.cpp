#include "protocol/PlayerInfo.h"

#include "net/PacketReader.h"

namespace kestra::protocol {

using table::PlayerInfo;

namespace {

constexpr std::size_t kAccountLength = 16;
constexpr int kFacesPerSex = 10;

}  // namespace

QByteArray AccountBytes(const net::Packet& frame, std::size_t offset) {
    QByteArray account;
    for (std::size_t i = offset; i < offset + kAccountLength && i < net::kFrameSize; ++i) {
        if (frame[i] == 0) break;
        account.append(static_cast<char>(frame[i]));
    }
    return account;
}

void ParsePlayerInfo(PlayerInfo& info, const net::Packet& f) {
    using namespace net;
    info.name = ReadDoubleByteAware(f, 16, 32, true);
    info.face = ReadBytePerChar(f, 48, 16);
    if (info.face.isEmpty()) info.face = QStringLiteral("m1");
    info.sex = f[64];
    info.region = ReadDoubleBytePairs(f, 72, 8);
    info.points = ReadLittleEndian(f, 80, 8);
    info.credit = ReadLittleEndian(f, 88, 8);
    info.coins = ReadLittleEndian(f, 96, 8);
    info.stat104 = ReadLittleEndian(f, 104, 8);
    info.levelName = ReadDoubleBytePairs(f, 112, 16);
    info.stat128 = ReadLittleEndian(f, 128, 8);
    info.stat136 = ReadLittleEndian(f, 136, 8);
    info.stat144 = ReadLittleEndian(f, 144, 8);
    info.loginCount = ReadLittleEndian(f, 152, 4);
    info.dropCount = ReadLittleEndian(f, 156, 4);
    info.winCount = ReadLittleEndian(f, 160, 4);
    info.lossCount = ReadLittleEndian(f, 164, 4);
    info.account = ReadBytePerChar(f, 168, 16);
    info.title = ReadDoubleBytePairs(f, 184, 24);
    info.voiceSet = ReadBytePerChar(f, 210, 8);
    info.voiceNumber = ReadBytePerChar(f, 218, 8);
    info.stat226 = ReadLittleEndian(f, 226, 8);
}

int FaceNumber(const QString& face, std::uint8_t sex) {
    const bool female = face.startsWith('w') || (!face.startsWith('m') && sex == 0);
    const int firstOfSex = female ? kFacesPerSex : 0;
    bool digits = face.size() == 2 || face.size() == 3;
    for (qsizetype i = 1; i < face.size() && digits; ++i)
        digits = face[i] >= '0' && face[i] <= '9';
    if (!digits) return firstOfSex;
    int k = face.mid(1).toInt() - 1;
    if (k < 0) return firstOfSex;
    if (k >= kFacesPerSex) k = 0;
    return (face.startsWith('w') ? kFacesPerSex : 0) + k;
}

}  // namespace kestra::protocol
