/*
 * Answers --help, -h and --version only when one of them is the sole argument. Anything else
 * returns nothing, so a launch line passes on untouched.
 */
#include "app/InfoOptions.h"

namespace kestra::app {

namespace {

constexpr char kUsage[] =
    "Usage: kestra LAUNCH-LINE\n"
    "       kestra --help | --version\n"
    "\n"
    "The Kestra table client. A lobby starts it for one seat with a launch line of thirteen\n"
    "fields, each ended by \"$\": account, credential, server host, server port, location,\n"
    "proxy type (0 direct, 5 SOCKS5), proxy host, proxy port, proxy user, proxy password,\n"
    "mode (1 automatic), lobby title and caption. The client logs in to the game server,\n"
    "plays the table and hands control back to the lobby when the table ends.\n"
    "\n"
    "To play against three bots on this computer, run kestra-play.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n";

}  // namespace

std::optional<QString> InfoRequested(const QStringList& arguments, const QString& version) {
    // No arguments, or two or more, always count as a launch line. For example, "--help x" gives
    // nothing.
    if (arguments.size() != 1) return std::nullopt;
    const QString& option = arguments.front();
    if (option == QLatin1String("--help") || option == QLatin1String("-h"))
        return QString::fromLatin1(kUsage);
    // %1 is replaced by the version string as given, followed by a newline.
    if (option == QLatin1String("--version")) return QStringLiteral("kestra %1\n").arg(version);
    // Any other single argument, such as a launch line with no spaces, is left to the client.
    return std::nullopt;
}

}  // namespace kestra::app
