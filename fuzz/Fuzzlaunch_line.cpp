// Any launch line parses to fields or to a refusal, never to a crash. A line taken keeps the
// limits the login frame and the proxy login need, and the titles it names (the lobby's window
// and the client's own) give lobby-link socket names that stay inside the link folder's rules.
#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "launch/LaunchFields.h"
#include "platform/qt/UnixLobbyLink.h"

using namespace kestra;

namespace {

void Check(bool ok, const char* what) {
    fuzz::Check(ok, "launch_line", what);
}

bool SingleByte(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool UpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// At most 64 characters: the title's UTF-8 bytes, each unreserved character as it is and every
// other byte as %XX, or, for a longer result, "sha256-" and 32 lowercase hex digits.
void CheckSocketName(const QString& title) {
    const QString name = platform::qt::LinkSocketName(title);
    Check(name.size() <= 64, "a socket name is longer than 64 characters");
    const QByteArray bytes = name.toLatin1();
    Check(QString::fromLatin1(bytes) == name, "a socket name is not ASCII");
    qsizetype encoded = 0;
    for (char c : title.toUtf8()) encoded += Unreserved(c) ? 1 : 3;
    if (encoded > 64) {
        Check(name.startsWith(QLatin1String("sha256-")) && name.size() == 39,
              "a long title did not give a hashed name");
        for (char c : bytes.mid(7))
            Check((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'), "a hashed name is not hex");
        return;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            Check(Unreserved(bytes[i]), "a socket name holds a reserved character");
            continue;
        }
        Check(i + 2 < bytes.size() && UpperHex(bytes[i + 1]) && UpperHex(bytes[i + 2]),
              "a socket name holds a broken escape");
        i += 2;
    }
    Check(QByteArray::fromPercentEncoding(bytes) == title.toUtf8(),
          "a socket name does not decode to its title");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto fields = launch::ParseLaunchLine(line.trimmed());
    if (!fields) return 0;
    Check(fields->fieldsPresent >= 0 && fields->fieldsPresent <= 13, "more than 13 fields");
    Check(SingleByte(fields->account) && fields->account.size() <= launch::kMaxAccountChars,
          "an account the login frame cannot carry");
    Check(
        SingleByte(fields->credential) && fields->credential.size() <= launch::kMaxCredentialChars,
        "a credential the login frame cannot carry");
    Check(fields->proxyUser.size() <= launch::kMaxProxyCredentialChars &&
              fields->proxyPassword.size() <= launch::kMaxProxyCredentialChars,
          "a proxy login the proxy cannot take");
    Check(fields->port >= 0 && fields->port <= 32767 && fields->proxyPort >= 0 &&
              fields->proxyPort <= 32767,
          "a port outside 0 to 32767");
    CheckSocketName(fields->lobbyTitle);
    CheckSocketName(fields->caption);
    return 0;
}
