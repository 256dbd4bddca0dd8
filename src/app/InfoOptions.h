#pragma once
// `kestra --help` and `kestra --version`. The lobby starts the client with its launch line, so
// these are answered only when one of them is the program's only argument; any other command
// line is a launch line and goes to the client as before.

#include <QString>
#include <QStringList>
#include <optional>

namespace kestra::app {

// The text to print on standard output (then exit 0) for `--help`/`-h` or `--version` as the
// only argument (arguments without the program's name); nothing for any other command line.
std::optional<QString> InfoRequested(const QStringList& arguments, const QString& version);

}  // namespace kestra::app
