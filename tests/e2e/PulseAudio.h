#pragma once
// A private PulseAudio daemon for tests that listen to what the client plays: one null sink
// ("null") in a fresh runtime folder, and a recorder of that sink's monitor. Both processes
// end when their objects go, whatever happened in the test.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

namespace kestra::e2e {

class PulseServer {
public:
    PulseServer() = default;
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Starts the daemon and waits until it answers on its socket; false with the reason in
    // error() (the daemon missing, or not answering).
    bool Start();
    void Stop();

    // What PULSE_SERVER must say to reach it: "unix:<runtime>/pulse/native".
    QString address() const;
    // The environment of a program that plays or records through this daemon only.
    QProcessEnvironment ClientEnvironment() const;
    const QString& error() const { return error_; }

private:
    QString runtime_;
    QTemporaryDir dir_;
    QProcess daemon_;
    QByteArray output_;
    QString error_;
};

// Records the daemon's null sink as signed 16-bit mono samples at `rate`.
class SinkRecorder {
public:
    explicit SinkRecorder(int rate) : rate_(rate) {}
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Starts the recorder and waits until samples flow (about a second); false with the
    // reason in error().
    bool Start(const PulseServer& server);
    void Stop();

    // Everything recorded so far, after taking in what the recorder has written meanwhile.
    const std::vector<std::int16_t>& Samples();
    std::size_t Count() { return Samples().size(); }
    // Lets the recording grow by `seconds` of sound (the recorder's clock, not the wall's);
    // false if it stalls for much longer than that.
    bool RecordFor(double seconds);
    int rate() const { return rate_; }
    const QString& error() const { return error_; }

private:
    int rate_;
    QProcess process_;
    QByteArray partial_;
    std::vector<std::int16_t> samples_;
    QString error_;
};

}  // namespace kestra::e2e
