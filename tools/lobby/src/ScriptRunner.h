#pragma once
// Runs the scripted mode's steps against a session, on the event loop. A "wait" looks at the
// messages received since the last start, send or matched wait, so that an answer is never
// confused with an earlier message of the same number.

#include <QObject>
#include <QTimer>
#include <vector>

#include "LobbySession.h"
#include "Script.h"

namespace kestra::lobby {

inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;

class ScriptRunner : public QObject {
    Q_OBJECT
public:
    ScriptRunner(LobbySession& session, MessageLog& log, std::vector<Step> steps);

    // Starts with the first step; finished() follows once, when the script ends.
    void Run();
    bool done() const { return done_; }
    int exitCode() const { return exitCode_; }

signals:
    void finished(int exitCode);

private:
    enum class Waiting { Nothing, Message, Exit, Sleep };

    void Next();
    void Resume();
    void TimedOut();
    bool Take(const MessagePattern& pattern);
    void WaitFor(Waiting what, double seconds);
    void Finish(int code, const QString& why = {});
    QString ReceivedSummary() const;

    LobbySession& session_;
    MessageLog& log_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::size_t cursor_ = 0;  // the first received message a wait may match
    Waiting waiting_ = Waiting::Nothing;
    QTimer timer_;
    bool done_ = false;
    int exitCode_ = kScriptPassed;
};

}  // namespace kestra::lobby
