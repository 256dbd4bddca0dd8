#pragma once
// The reference server's frame log, read by tests that watch a game from the server's side.

#include <QString>
#include <QStringList>

namespace kestra::e2e {

// The frames to and from the human players, in order, each as its direction ("<-" from a
// client, "->" to one) and its decoded text, without time stamps, peers and tokens:
// "<- 2 stake seat=1 kind=2 amount=1". Empty when the log cannot be read.
QStringList ServerFrames(const QString& logPath);

// The index of the first frame from `from` on that starts with `start`, or -1.
int IndexOf(const QStringList& frames, const QString& start, int from = 0);

}  // namespace kestra::e2e
