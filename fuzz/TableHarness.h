#pragma once
// One client on the fake platform for a whole fuzzing run. It is started once, saved in the
// state every input starts from (the launch line read, the login written, no answer yet), and
// put back into exactly that state before each input, so that an input costs only its own
// frames and not a fresh start-up.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/Client.h"
#include "fakes/FakePlatform.h"
#include "services/Sound.h"

namespace kestra::fuzz {

// The program folder in memory: what an input writes (the round history) goes with the reset.
class MemoryFiles final : public platform::Files {
public:
    QString ProgramFolder() const override { return QStringLiteral("/nonexistent/kst"); }
    bool Exists(const QString& relative) const override { return files.count(Key(relative)) > 0; }
    bool Remove(const QString& relative) override { return files.erase(Key(relative)) > 0; }
    std::optional<QByteArray> Read(const QString& relative) const override;
    bool Write(const QString& relative, const QByteArray& bytes) override {
        files[Key(relative)] = bytes;
        return true;
    }
    // The client's own files live in the same memory.
    Files& State() override { return *this; }

    std::map<QString, QByteArray> files;

private:
    static QString Key(const QString& relative) {
        return platform::JoinProgramPath(QStringLiteral("/nonexistent/kst"), relative);
    }
};

// The server's end of the connection, with the same rules as the tests' fake socket (a connect
// is accepted 10 ms later; writes while connected are recorded) but with its whole state in one
// value, so that a reset can put it back.
class ReplaySocket final : public platform::TcpSocket {
public:
    explicit ReplaySocket(fakes::VirtualLoop& loop) : loop_(loop) {}

    void ConnectToHost(const QString& host, std::uint16_t port) override;
    bool IsConnected() const override { return state.connected; }
    void Write(const QByteArray& bytes) override;
    QByteArray ReadAll() override;
    void Close() override;
    void OnDataArrival(std::function<void(int)> handler) override { onData_ = std::move(handler); }
    void OnPeerClosed(std::function<void()> handler) override { onClosed_ = std::move(handler); }

    // Bytes from the server, delivered as one data-arrival event.
    void Inject(const QByteArray& bytes);

    struct State {
        bool connected = false;
        int generation = 0;
        QByteArray inbox;
        QByteArray written;
        int connects = 0;
        int closes = 0;
        QString host;
        std::uint16_t port = 0;
    };
    State state;

private:
    fakes::VirtualLoop& loop_;
    std::function<void(int)> onData_;
    std::function<void()> onClosed_;
};

class TableHarness {
public:
    // Starts the client with the launch line (its lobby window "Lobby" exists) and lets 250 ms
    // pass, so that the login frame is on the wire; that state is saved.
    explicit TableHarness(const QString& launchLine);
    ~TableHarness();

    // Puts the client and its platform back into the selected starting state.
    void Reset();

    // More starting states: the state after each of the frames given, delivered one after the
    // other from the first state, so that an input can begin in the middle of a hand instead of
    // carrying the frames that lead there.
    void AddStarts(const std::uint8_t* data, std::size_t size);
    std::size_t StartCount() const { return starts_.size(); }
    // The state the next inputs start from (0: the login just written); the client is put there.
    void SelectStart(std::size_t index);

    // Server frames: the bytes are cut into 272-byte frames (the last one padded with zeros),
    // each delivered and followed by 120 ms, until the program ends.
    void DeliverFrames(const std::uint8_t* data, std::size_t size);
    void DeliverFrame(const std::uint8_t* data, std::size_t size);
    // A message from the lobby to the table window, followed by 120 ms.
    void DeliverLobbyMessage(const platform::LobbyMessage& message);

    bool Ended() const { return fake_.app.Ended(); }
    client::Client& client() { return *client_; }

    // A digest of everything the outside world saw (frames written, lobby posts, dialogs,
    // sounds, files, the program's end), the clock and its timers, the parts of the client a
    // reset puts back by hand, and the whole Scene, field by field: equal digests, equal runs.
    std::uint64_t Observed() const;

    // Runs `run` from the saved state and resets the client afterwards, so that an input frees
    // what it allocated (libFuzzer runs an input again when it leaves more allocations than it
    // frees). One input in 32, chosen by a hash of its bytes (every input when the environment
    // sets KESTRA_FUZZ_RECHECK=all), runs a second time, and the target stops when the reset did
    // not bring back the saved state or the two runs differ.
    template <typename Run>
    void RunInput(const std::uint8_t* data, std::size_t size, Run&& run) {
        run();
        if (Recheck(data, size)) {
            const std::uint64_t first = Observed();
            Reset();
            CheckRestored();
            run();
            CheckSameRun(first);
        }
        Reset();
    }

private:
    struct Saved;
    std::unique_ptr<Saved> Capture();
    void Restore(const Saved& saved);
    bool Recheck(const std::uint8_t* data, std::size_t size) const;
    void CheckRestored() const;
    void CheckSameRun(std::uint64_t first) const;

    fakes::FakePlatform fake_;
    ReplaySocket socket_{fake_.loop};
    MemoryFiles files_;
    platform::Platform bundle_;
    services::NullSound sound_;
    std::unique_ptr<client::Client> client_;
    std::vector<std::unique_ptr<Saved>> starts_;
    std::size_t start_ = 0;
    bool recheckAll_ = false;
};

}  // namespace kestra::fuzz
