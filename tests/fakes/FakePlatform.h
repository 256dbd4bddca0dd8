#pragma once
// The whole platform as recording fakes on virtual time. A test builds one, hands
// bundle() to a Client, and drives time, the socket and the lobby by hand.

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "fakes/VirtualLoop.h"
#include "net/Packet.h"
#include "platform/Platform.h"

namespace kestra::fakes {

class FakeApp : public platform::App {
public:
    bool Ended() const override { return ended_; }
    int exitCode() const override { return exitCode_; }
    void ReleaseFreedMemory() override { ++releases; }
    int releases = 0;

protected:
    [[noreturn]] void EndWith(int exitCode) override {
        ended_ = true;
        exitCode_ = exitCode;
        throw platform::ProgramEnded{};
    }

private:
    bool ended_ = false;
    int exitCode_ = platform::kNormalExit;
};

class FakeScreen : public platform::Screen {
public:
    platform::ScreenSize size{1024, 768};
    platform::ScreenSize Size() const override { return size; }
};

class FakeRandom : public platform::Random {
public:
    void Reseed(std::uint32_t value) override { state_ = value; }
    int Below(int bound) override;
    // The scripted values first (in order), then `fixedUnit` when set, else the generator.
    double Unit() override;

    std::deque<double> units;
    std::optional<double> fixedUnit;
    int unitDraws = 0;

private:
    std::uint32_t Next();

    std::uint32_t state_ = 1;
};

// A scripted server connection: records what the client writes, injects what the server sends.
class FakeSocket : public platform::TcpSocket {
public:
    explicit FakeSocket(VirtualLoop& loop) : loop_(loop) {}

    void ConnectToHost(const QString& host, std::uint16_t port) override;
    bool IsConnected() const override { return connected_; }
    void Write(const QByteArray& bytes) override;
    QByteArray ReadAll() override;
    void Close() override;
    void OnDataArrival(std::function<void(int)> handler) override { onData_ = std::move(handler); }
    void OnPeerClosed(std::function<void()> handler) override { onClosed_ = std::move(handler); }

    // The server accepts the pending connection after delayMs (negative: never).
    int acceptAfterMs = 10;
    void Accept() { connected_ = true; }
    // Bytes from the server, delivered as one data-arrival event.
    void Inject(const QByteArray& bytes);
    void InjectFrame(const net::Packet& frame);
    // The server closes the connection.
    void PeerClose();

    // Every write while connected, in order; frames are cut from them.
    QByteArray written;
    std::vector<net::Packet> Frames() const;
    int connects = 0;
    int closes = 0;
    QString host;
    std::uint16_t port = 0;
    // Every host connected to, in order.
    QStringList hosts;

private:
    VirtualLoop& loop_;
    bool connected_ = false;
    int generation_ = 0;
    QByteArray inbox_;
    std::function<void(int)> onData_;
    std::function<void()> onClosed_;
};

class FakeDialogs : public platform::Dialogs {
public:
    struct Shown {
        QString text, title;
    };
    std::vector<Shown> shown;
    void ShowMessage(const QString& text, const QString& title) override {
        shown.push_back({text, title});
    }
};

class FakeFiles : public platform::Files {
public:
    FakeFiles() = default;
    // The temporary folder is made on first use: most tests never touch a file.
    QString ProgramFolder() const override {
        if (!dir_) dir_ = std::make_unique<QTemporaryDir>();
        return dir_->path();
    }
    bool Exists(const QString& relative) const override;
    bool Remove(const QString& relative) override;
    std::optional<QByteArray> Read(const QString& relative) const override;
    bool Write(const QString& relative, const QByteArray& bytes) override;
    // The client's own files: another temporary folder.
    FakeFiles& State() override {
        if (!state_) state_ = std::make_unique<FakeFiles>();
        return *state_;
    }

    // Every write fails, as on a full disk or a folder the user cannot write.
    bool refuseWrites = false;

private:
    mutable std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<FakeFiles> state_;
};

class FakeLock : public platform::InstanceLock {
public:
    bool heldElsewhere = false;
    bool TryAcquire() override { return !heldElsewhere; }
};

class FakeSprites : public platform::SpriteStore {
public:
    // Every id from 1 to 999 exists at 40 x 30 unless listed as missing.
    QSet<int> missing;
    std::map<int, platform::SpriteSize> sizes;
    bool Has(int id) const override { return id > 0 && id < 1000 && !missing.contains(id); }
    std::optional<platform::SpriteSize> Size(int id) const override;
};

class FakeLobby : public platform::LobbyLink {
public:
    struct Post {
        QString title;
        platform::LobbyMessage message;
    };
    QSet<QString> windows;  // titles that exist
    std::vector<Post> posts;
    QString boundCaption;

    bool Find(const QString& title) override { return windows.contains(title); }
    bool Post(const QString& title, const platform::LobbyMessage& message) override;
    void Bind(const QString& caption,
              std::function<void(const platform::LobbyMessage&)> handler) override;
    void Watch(const QString& title, std::function<void()> gone) override;
    // The lobby sends a message to the client's window.
    void Send(std::uint32_t message);
    // The window goes away (its program ended): a watch on it fires.
    void Vanish(const QString& title);
    QString watched;
    // The numbers posted to the lobby (system commands read as 274).
    std::vector<std::uint32_t> Codes() const;
    int Restores() const;
    int Minimizes() const;

private:
    std::function<void(const platform::LobbyMessage&)> handler_;
    std::function<void()> gone_;
};

// Records every call as a line ("play <file> loop", "stop", "release", "gain 0.5", "open");
// files named in `missing` give no sound, and `fails` makes every call but Play fail.
class FakeSound : public platform::SoundDevice {
public:
    bool opens = true;
    bool fails = false;
    QStringList missing;
    QStringList calls;
    std::vector<QString> played;
    bool Open() override {
        calls << QStringLiteral("open");
        return opens && !fails;
    }
    bool Play(const QString& path, bool loop) override {
        const QString file = path.section(QLatin1Char('/'), -1);
        calls << QStringLiteral("play ") + file + (loop ? QStringLiteral(" loop") : QString());
        if (!opens || missing.contains(file)) return false;
        played.push_back(path);
        return true;
    }
    bool Stop() override {
        calls << QStringLiteral("stop");
        return !fails;
    }
    bool Release() override {
        calls << QStringLiteral("release");
        return !fails;
    }
    bool SetGain(double gain) override {
        calls << QStringLiteral("gain %1").arg(gain);
        return !fails;
    }
};

class FakeShell : public platform::Shell {
public:
    std::vector<QString> opened;
    void OpenUrl(const QString& address) override { opened.push_back(address); }
};

class FakeWebPanel : public platform::WebPanel {
public:
    std::vector<QString> navigated;
    void Navigate(const QString& address) override { navigated.push_back(address); }
};

struct FakePlatform {
    FakeApp app;
    VirtualLoop loop{app};
    FakeScreen screen;
    FakeRandom random;
    FakeSocket socket{loop};
    FakeDialogs dialogs;
    FakeFiles files;
    FakeLock lock;
    FakeSprites sprites;
    FakeLobby lobby;
    FakeSound sound;
    FakeShell shell;
    FakeWebPanel web;

    platform::Platform bundle() {
        return {loop, loop,    screen, random, socket, dialogs, files,
                lock, sprites, app,    lobby,  sound,  shell,   web};
    }
};

}  // namespace kestra::fakes
