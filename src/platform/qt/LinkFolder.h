#pragma once
// The private folder where the lobby link's sockets and the instance lock live.

#include <QString>
#include <optional>

namespace kestra::platform::qt {

// $KESTRA_LINK_DIR, else $XDG_RUNTIME_DIR/kestra-link, else /tmp/kestra-link-<uid>; created
// with mode 0700. Nothing when the folder belongs to another user or is open to group or
// others.
std::optional<QString> LinkFolder();

// Whether an existing folder is ours alone.
bool IsPrivateFolder(const QString& path);

}  // namespace kestra::platform::qt
