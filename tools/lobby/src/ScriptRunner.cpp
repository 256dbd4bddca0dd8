/*
 * Executes steps in order on the event loop. Next runs steps until one must wait, then arms a
 * single-shot timer and returns; a matching message, the client's exit or the timer brings control
 * back. cursor_ marks where in the session's received list a wait may begin matching; it advances
 * on start, on send and on each matched wait. Finish sets done_, stops the timer and emits
 * finished with the exit code.
 */
#include "ScriptRunner.h"

#include <QStringList>
#include <cmath>

namespace kestra::lobby {

ScriptRunner::ScriptRunner(LobbySession& session, MessageLog& log, std::vector<Step> steps)
    : session_(session), log_(log), steps_(std::move(steps)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ScriptRunner::TimedOut);
    // Acts only while a message wait is pending. steps_[next_ - 1] is that wait, because next_ was
    // advanced before the step blocked.
    connect(&session_, &LobbySession::messageReceived, this, [this](const auto&) {
        if (waiting_ == Waiting::Message && Take(steps_[next_ - 1].message)) Resume();
    });
    connect(&session_, &LobbySession::clientFinished, this, [this] {
        if (waiting_ == Waiting::Exit) Resume();
    });
}

void ScriptRunner::Run() {
    Next();
}

void ScriptRunner::Next() {
    while (!done_ && next_ < steps_.size()) {
        const Step& step = steps_[next_++];
        switch (step.kind) {
            case StepKind::Start:
                if (!session_.StartClient()) return Finish(kScriptFailed, step.text);
                // Messages received before this start can no longer satisfy a wait.
                cursor_ = session_.received().size();
                break;
            case StepKind::Send:
                // A pattern without a wParam sends 0.
                if (!session_.Send(step.message.message, step.message.wParam.value_or(0)))
                    return Finish(kScriptFailed, step.text);
                cursor_ = session_.received().size();
                break;
            case StepKind::Wait:
                if (!Take(step.message)) return WaitFor(Waiting::Message, step.seconds);
                break;
            case StepKind::ExpectExit:
                if (!session_.clientStarted())
                    return Finish(kScriptFailed,
                                  step.text + QStringLiteral(": no client was started"));
                // A client that has already ended lets the step pass at once.
                if (session_.clientRunning()) return WaitFor(Waiting::Exit, step.seconds);
                break;
            case StepKind::Sleep:
                // A sleep always hands control back; TimedOut then resumes with Next.
                return WaitFor(Waiting::Sleep, step.seconds);
            case StepKind::Print:
                log_.Output(ReceivedSummary());
                break;
            case StepKind::Quit:
                return Finish(kScriptPassed);
        }
    }
    // Running past the last step counts as a pass.
    if (!done_) Finish(kScriptPassed);
}

// Continues after a wait ended, from the event loop rather than from inside the signal.
void ScriptRunner::Resume() {
    // waiting_ is cleared first, so further messages that arrive before the queued Next runs
    // cannot resume a second time.
    waiting_ = Waiting::Nothing;
    timer_.stop();
    QMetaObject::invokeMethod(this, &ScriptRunner::Next, Qt::QueuedConnection);
}

void ScriptRunner::TimedOut() {
    const Waiting what = waiting_;
    waiting_ = Waiting::Nothing;
    // A sleep ending on the timer is success; any other wait ending on the timer fails and reports
    // the step's seconds.
    if (what == Waiting::Sleep) return Next();
    const Step& step = steps_[next_ - 1];
    Finish(kScriptFailed,
           QStringLiteral("%1: nothing within %2 s").arg(step.text).arg(step.seconds));
}

// Consumes the first match at or after cursor_, so no later wait can match it again. For example,
// with received [274, 275, 274] and cursor 0, "wait 274" moves the cursor to 1 and a second "wait
// 274" moves it to 3.
bool ScriptRunner::Take(const MessagePattern& pattern) {
    const auto& received = session_.received();
    for (std::size_t i = cursor_; i < received.size(); ++i) {
        if (!pattern.Matches(received[i])) continue;
        cursor_ = i + 1;
        return true;
    }
    return false;
}

void ScriptRunner::WaitFor(Waiting what, double seconds) {
    waiting_ = what;
    // Rounded to whole milliseconds; the one-day maximum is 86,400,000 ms, which fits in an int.
    timer_.start(static_cast<int>(std::lround(seconds * 1000)));
}

void ScriptRunner::Finish(int code, const QString& why) {
    done_ = true;
    exitCode_ = code;
    timer_.stop();
    waiting_ = Waiting::Nothing;
    if (code != kScriptPassed) log_.Note(QStringLiteral("script failed at %1").arg(why));
    emit finished(code);
}

// A wParam of 0 is left out, so "274/0" prints as "274". With nothing received, the line is
// trimmed to "received:".
QString ScriptRunner::ReceivedSummary() const {
    QStringList words;
    for (const auto& m : session_.received())
        words << (m.wParam ? QStringLiteral("%1/%2").arg(m.message).arg(m.wParam)
                           : QString::number(m.message));
    return QStringLiteral("received: %1").arg(words.join(' ')).trimmed();
}

}  // namespace kestra::lobby
