/*
 * Recording fakes of the platform. A linear congruential generator has unit draws that a test can
 * script. A socket fake holds reads and writes in byte buffers and accepts connections later
 * through the VirtualLoop. A files fake works on a temporary folder, a sprite store has default
 * sizes, and a lobby records posts and fires its message and watch callbacks. Every callback into
 * client code runs through platform::Guard. A test injects server bytes and lobby events by hand,
 * then checks the recorded fields.
 */
#include "fakes/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kestra::fakes {

std::uint32_t FakeRandom::Next() {
    // The arithmetic wraps modulo 2^32. From the starting state 1, the state becomes 1103527590
    // and Next returns 16838, its upper 16 bits.
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 16;
}

int FakeRandom::Below(int bound) {
    // A bound of zero or less gives 0 rather than taking a modulo by zero.
    if (bound <= 0) return 0;
    // The result is in [0, bound): from the starting state, Below(10) gives 16838 % 10 = 8.
    return static_cast<int>(Next() % static_cast<std::uint32_t>(bound));
}

double FakeRandom::Unit() {
    // Every draw is counted, whether scripted, fixed or generated.
    ++unitDraws;
    if (!units.empty()) {
        const double value = units.front();
        units.pop_front();
        return value;
    }
    if (fixedUnit) return *fixedUnit;
    // Next is at most 65535, so the value stays below 1; from the starting state it is 16838 /
    // 65536, about 0.257.
    return Next() / 65536.0;  // 16 bits of the generator: [0, 1)
}

void FakeSocket::ConnectToHost(const QString& h, std::uint16_t p) {
    host = h;
    port = p;
    hosts << h;
    ++connects;
    connected_ = false;
    inbox_.clear();  // unread bytes go with their connection
    // Each attempt gets a new generation. A later ConnectToHost or Close raises it, so an
    // acceptance still pending from an older attempt does nothing. Example: connect (1), then
    // Close (2) before 10 ms pass, and the callback sees 1 != 2.
    const int generation = ++generation_;
    if (acceptAfterMs >= 0)
        loop_.Post(acceptAfterMs, [this, generation] {
            if (generation == generation_) connected_ = true;
        });
}

void FakeSocket::Write(const QByteArray& bytes) {
    // Bytes written before acceptance or after closing are not recorded.
    if (connected_) written += bytes;
}

QByteArray FakeSocket::ReadAll() {
    QByteArray out;
    // The swap hands over the buffered bytes and empties the inbox, so a second ReadAll returns
    // nothing.
    out.swap(inbox_);
    return out;
}

void FakeSocket::Close() {
    ++closes;
    ++generation_;
    connected_ = false;
    inbox_.clear();
}

// As with a real socket, nothing reaches a connection that is closed or not up yet.
void FakeSocket::Inject(const QByteArray& bytes) {
    if (!connected_) return;
    inbox_ += bytes;
    // The handler gets the size of this injection only, not of everything still unread.
    if (onData_) platform::Guard([&] { onData_(static_cast<int>(bytes.size())); });
}

void FakeSocket::InjectFrame(const net::Packet& frame) {
    Inject(QByteArray(reinterpret_cast<const char*>(frame.data()), net::kFrameSize));
}

void FakeSocket::PeerClose() {
    if (!connected_) return;
    // The inbox is kept, so bytes injected before the peer closed can still be read.
    connected_ = false;
    if (onClosed_) platform::Guard([&] { onClosed_(); });
}

std::vector<net::Packet> FakeSocket::Frames() const {
    std::vector<net::Packet> frames;
    // Only whole frames are cut: with two and a half frames' worth of bytes written, two come
    // back.
    for (qsizetype at = 0; at + qsizetype(net::kFrameSize) <= written.size();
         at += net::kFrameSize) {
        net::Packet p;
        std::copy_n(written.constData() + at, net::kFrameSize, p.bytes.begin());
        frames.push_back(p);
    }
    return frames;
}

bool FakeFiles::Exists(const QString& relative) const {
    return QFile::exists(platform::JoinProgramPath(ProgramFolder(), relative));
}

bool FakeFiles::Remove(const QString& relative) {
    return QFile::remove(platform::JoinProgramPath(ProgramFolder(), relative));
}

std::optional<QByteArray> FakeFiles::Read(const QString& relative) const {
    QFile file(platform::JoinProgramPath(ProgramFolder(), relative));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool FakeFiles::Write(const QString& relative, const QByteArray& bytes) {
    if (refuseWrites) return false;
    const QString path = platform::JoinProgramPath(ProgramFolder(), relative);
    // Parent folders are made first, so a path such as "a/b/c" can be written. QSaveFile replaces
    // the file only on commit.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

std::optional<platform::SpriteSize> FakeSprites::Size(int id) const {
    if (!Has(id)) return std::nullopt;
    auto it = sizes.find(id);
    // An id that exists but is not listed in sizes gets 40 x 30.
    return it == sizes.end() ? platform::SpriteSize{40, 30} : it->second;
}

bool FakeLobby::Post(const QString& title, const platform::LobbyMessage& message) {
    // A post to a title that is not in windows is refused and not recorded.
    if (!windows.contains(title)) return false;
    posts.push_back({title, message});
    return true;
}

void FakeLobby::Bind(const QString& caption,
                     std::function<void(const platform::LobbyMessage&)> handler) {
    boundCaption = caption;
    handler_ = std::move(handler);
}

void FakeLobby::Watch(const QString& title, std::function<void()> gone) {
    // Only one watch is held at a time: a new Watch drops the old one, even when the new title
    // does not exist.
    watched.clear();
    gone_ = nullptr;
    if (!windows.contains(title)) return;
    watched = title;
    gone_ = std::move(gone);
}

void FakeLobby::Vanish(const QString& title) {
    windows.remove(title);
    if (title != watched || !gone_) return;
    watched.clear();
    // The callback is moved out and cleared before it runs, so it can set a new Watch and a second
    // Vanish does not fire it again.
    const std::function<void()> gone = std::move(gone_);
    gone_ = nullptr;
    platform::Guard(gone);
}

void FakeLobby::Send(std::uint32_t message) {
    // The message goes out with its other two fields set to 0.
    if (handler_) platform::Guard([&] { handler_({message, 0, 0}); });
}

std::vector<std::uint32_t> FakeLobby::Codes() const {
    std::vector<std::uint32_t> codes;
    for (const auto& p : posts) codes.push_back(p.message.message);
    return codes;
}

int FakeLobby::Restores() const {
    // Counts only posts of a system command whose wParam is the restore command.
    return static_cast<int>(std::count_if(posts.begin(), posts.end(), [](const auto& p) {
        return p.message.message == platform::kSysCommand &&
               p.message.wParam == platform::kRestoreCommand;
    }));
}

int FakeLobby::Minimizes() const {
    return static_cast<int>(std::count_if(posts.begin(), posts.end(), [](const auto& p) {
        return p.message.message == platform::kSysCommand &&
               p.message.wParam == platform::kMinimizeCommand;
    }));
}

}  // namespace kestra::fakes
