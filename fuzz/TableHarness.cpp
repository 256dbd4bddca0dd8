/*
 * Runs one fuzzed client on fake platform parts and puts it back between inputs. Capture copies
 * the client's records, its Scene and every fake into a Saved, and Restore writes them back. The
 * constructor captures the first start after Load and 250 virtual ms, and AddStarts chains further
 * starts by delivering frames from that first one. DeliverFrame pads a chunk to one frame, feeds
 * it through ReplaySocket and advances the virtual loop. Observed folds the outside effects, the
 * clock, the timers and the Scene into one FNV-1a value, which CheckRestored and CheckSameRun
 * compare.
 */
#include "TableHarness.h"

#include "Check.h"
#include "net/FrameFields.h"

#include <QDataStream>
#include <QIODevice>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A smaller quarantine than the sanitizer's 256 MB: freed memory is used again sooner and stays
// in the cache, which takes about a third off a whole hand's time. One input frees a few megabytes
// at most, so a use after free within an input, or of the inputs just before, is still caught.
// ASAN_OPTIONS set in the environment still decides.
extern "C" const char* __asan_default_options() {
    // Only the quarantine size is set, so the sanitizer's other defaults stay as they are.
    return "quarantine_size_mb=32";
}

namespace kestra::fuzz {

namespace {

// Virtual milliseconds on fake_.loop, not wall time. This is the wait after Load, long enough for
// the login frame to be written.
constexpr std::int64_t kStartMs = 250;
// Virtual time after each delivered frame or lobby message, so timers such as the pump's run
// between inputs.
constexpr std::int64_t kAfterEachMs = 120;

// Takes what a data stream writes into a 64-bit FNV-1a digest, so that comparing two states
// costs no large buffer.
class Digest final : public QIODevice {
public:
    // The device must be open for QDataStream to write to it. Unbuffered sends every write
    // straight to writeData.
    Digest() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    std::uint64_t value() const { return hash_; }

protected:
    // The digest is write-only, so any read reports an error.
    qint64 readData(char*, qint64) override { return -1; }
    // This is FNV-1a: each byte is XORed in and then multiplied by the 64-bit FNV prime.
    qint64 writeData(const char* data, qint64 size) override {
        for (qint64 i = 0; i < size; ++i)
            hash_ = (hash_ ^ static_cast<std::uint8_t>(data[i])) * 1099511628211ull;
        // Reporting the full size tells QDataStream that nothing was short-written.
        return size;
    }

private:
    // This is the 64-bit FNV offset basis, so an empty stream digests to this value.
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The flush is needed because the trap ends the process without flushing stdio. The trap then
// makes libFuzzer record the input as a crash.
[[noreturn]] void Stop(const char* what) {
    std::fprintf(stderr, "fuzz harness: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

// Enums are cast to int before streaming. A Control field left out of this chain is invisible to
// Observed.
void WriteControl(QDataStream& out, const ui::Control& c) {
    out << c.name() << c.index() << static_cast<int>(c.kind()) << c.left() << c.top() << c.width()
        << c.height() << c.visible() << c.enabled() << c.stretch() << c.sprite() << c.picture()
        << c.onWindow() << static_cast<int>(c.cursor()) << c.caption() << c.caret() << c.colour()
        << c.fontSize() << c.z() << c.lines() << c.selected() << c.topLine();
}

// The slice and control counts are streamed before their lists. Without them, the same bytes could
// come from differently split lists.
void WriteWindow(QDataStream& out, const ui::Window& w) {
    const auto& g = w.geometry();
    out << w.name() << w.caption() << w.visible() << static_cast<int>(w.state()) << g.left << g.top
        << g.width << g.height << w.opacity() << w.topMost() << w.raiseRequests() << w.frameSkin()
        << w.focusName() << w.focusIndex() << w.focusRequests() << w.moveRequests()
        << static_cast<quint64>(w.frame().size());
    for (const ui::FrameSlice& s : w.frame())
        out << s.destination.left << s.destination.top << s.destination.width
            << s.destination.height << s.source.left << s.source.top << s.source.width
            << s.source.height;
    out << static_cast<quint64>(w.controls().size());
    for (const auto& [key, control] : w.controls()) {
        out << key.name << key.index;
        WriteControl(out, *control);
    }
}

}  // namespace

// A missing file gives nullopt. A present one is returned as a QByteArray value.
std::optional<QByteArray> MemoryFiles::Read(const QString& relative) const {
    auto it = files.find(Key(relative));
    if (it == files.end()) return std::nullopt;
    return it->second;
}

// Every connect bumps generation. The 10 ms callback only marks the socket connected if no later
// connect or Close bumped it again. For example, a connect sets generation 1, then a Close 5 ms
// later sets 2, so the callback sees 1 ≠ 2 and stays disconnected.
void ReplaySocket::ConnectToHost(const QString& host, std::uint16_t port) {
    state.host = host;
    state.port = port;
    ++state.connects;
    state.connected = false;
    const int generation = ++state.generation;
    loop_.Post(10, [this, generation] {
        if (generation == state.generation) state.connected = true;
    });
}

// Bytes written before the connect is accepted, or after Close, are dropped.
void ReplaySocket::Write(const QByteArray& bytes) {
    if (state.connected) state.written += bytes;
}

// The swap hands over the inbox and leaves it empty in one step.
QByteArray ReplaySocket::ReadAll() {
    QByteArray out;
    out.swap(state.inbox);
    return out;
}

// The generation bump cancels a connect still pending. onClosed_ is not called here.
void ReplaySocket::Close() {
    ++state.closes;
    ++state.generation;
    state.connected = false;
}

// Bytes are appended before the handler runs, so a ReadAll inside the handler sees them. The count
// passed is this delivery's size only, even if older unread bytes are still in the inbox.
void ReplaySocket::Inject(const QByteArray& bytes) {
    state.inbox += bytes;
    if (onData_) platform::Guard([&] { onData_(static_cast<int>(bytes.size())); });
}

// Everything a reset puts back. The client's plain records are copied whole; the Scene is
// copied control by control (controls keep their addresses); the pump timer's bookkeeping
// is put back as a value, and the platform timer under it with the loop.
struct TableHarness::Saved {
    // The virtual clock, its queued events and its timers, as the loop saves them.
    fakes::VirtualLoop::Saved loop;
    fakes::FakeApp app;
    fakes::FakeRandom random;
    fakes::FakeDialogs dialogs;
    fakes::FakeLobby lobby;
    fakes::FakeSound sound;
    fakes::FakeShell shell;
    fakes::FakeWebPanel web;
    ReplaySocket::State socket;
    std::map<QString, QByteArray> files;
    services::NullSound services;

    ui::Scene scene;
    table::TableState table;
    net::Transport transport;
    ui::HoverFlags hover;
    ui::SpriteTables sprites;
    connection::Connection connection;
    chat::ChatState chat;
    QString lobbyTitle;
    net::PumpTimer::State pump;

    // The digest of the state when it was captured. CheckRestored compares against it after a
    // reset.
    std::uint64_t observed = 0;
};

TableHarness::TableHarness(const QString& launchLine)
    : bundle_{fake_.loop,    fake_.loop,  fake_.screen, fake_.random,  socket_,
              fake_.dialogs, files_,      fake_.lock,   fake_.sprites, fake_.app,
              fake_.lobby,   fake_.sound, fake_.shell,  fake_.web} {
    // The client's warnings about odd frames would be most of the output, and slow: only
    // critical messages (a control that does not exist) are printed.
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    // Only the exact value "all" turns on rechecking every input.
    const char* recheck = std::getenv("KESTRA_FUZZ_RECHECK");
    recheckAll_ = recheck && QByteArray(recheck) == "all";
    // Set before the client exists, so that Load finds the lobby window.
    fake_.lobby.windows = {QStringLiteral("Lobby")};
    client_ = std::make_unique<client::Client>(bundle_, sound_);
    platform::Guard([&] { client_->Load(launchLine); });
    fake_.loop.Advance(kStartMs);
    if (fake_.app.Ended()) Stop("the client did not start");
    // The table keeps pointers to these controls; a reset keeps every control that exists now
    // at its address, so they must exist from the start.
    ui::Window& main = client_->scene().main();
    // This checks indices 0 through 8 of the AnNiu buttons.
    for (int k = 0; k < 9; ++k)
        if (!main.Find("AnNiu", k)) Stop("a button of the row is missing after start-up");
    for (const char* name : {"imgword1", "imgword2", "Lbchat"})
        if (!main.Find(name)) Stop("a control the table keeps is missing after start-up");

    // This becomes starts_[0], the state every chain of starts grows from.
    starts_.push_back(Capture());
}

TableHarness::~TableHarness() = default;

// The Scene goes through CopyFrom rather than assignment. The pump contributes only its value
// state; its platform timer is saved inside the loop.
std::unique_ptr<TableHarness::Saved> TableHarness::Capture() {
    auto saved = std::make_unique<Saved>();
    Saved& s = *saved;
    s.loop = fake_.loop.Save();
    s.app = fake_.app;
    s.random = fake_.random;
    s.dialogs = fake_.dialogs;
    s.lobby = fake_.lobby;
    s.sound = fake_.sound;
    s.shell = fake_.shell;
    s.web = fake_.web;
    s.socket = socket_.state;
    s.files = files_.files;
    s.services = sound_;
    s.scene.CopyFrom(client_->scene());
    s.table = client_->table();
    s.transport = client_->transport();
    s.hover = client_->hover();
    s.sprites = client_->context().sprites;
    s.connection = client_->connection();
    s.chat = client_->chat().state();
    s.lobbyTitle = client_->context().lobby.title();
    s.pump = client_->context().pump.state();
    s.observed = Observed();
    return saved;
}

// Every call chains from starts_[0], whichever start is selected, and appends one start per frame.
// For example, 600 bytes add three starts, the last one after 56 bytes plus zero padding. At the
// end the selected start is restored, so the harness is not left in the last captured state.
void TableHarness::AddStarts(const std::uint8_t* data, std::size_t size) {
    Restore(*starts_.front());
    for (std::size_t at = 0; at < size; at += net::kFrameSize) {
        DeliverFrame(data + at, size - at);
        if (Ended()) Stop("the client ended while its starting states were played");
        starts_.push_back(Capture());
    }
    Restore(*starts_[start_]);
}

void TableHarness::SelectStart(std::size_t index) {
    // A bad index stops the run instead of indexing past starts_.
    if (index >= starts_.size()) Stop("no such starting state");
    // No reset is done here. After each input RunInput has already reset to start_.
    if (index == start_) return;
    start_ = index;
    Reset();
}

void TableHarness::Reset() {
    Restore(*starts_[start_]);
}

// The pump's bookkeeping is put back first, and the platform timer under it returns afterwards
// with the loop.
void TableHarness::Restore(const Saved& s) {
    client::Client& c = *client_;
    c.scene().CopyFrom(s.scene);
    c.table() = s.table;
    c.transport() = s.transport;
    c.hover() = s.hover;
    c.context().sprites = s.sprites;
    c.connection() = s.connection;
    c.chat().RestoreState(s.chat);
    c.context().lobby.SetTitle(s.lobbyTitle);
    c.context().pump.Restore(s.pump);
    fake_.loop.Restore(s.loop);
    fake_.app = s.app;
    fake_.random = s.random;
    fake_.dialogs = s.dialogs;
    fake_.lobby = s.lobby;
    fake_.sound = s.sound;
    fake_.shell = s.shell;
    fake_.web = s.web;
    socket_.state = s.socket;
    files_.files = s.files;
    sound_ = s.services;
}

// Fewer than kFrameSize bytes are zero-padded and extra bytes are ignored. For example, with size
// 100, bytes 100..271 of the frame are zero.
void TableHarness::DeliverFrame(const std::uint8_t* data, std::size_t size) {
    QByteArray frame(static_cast<qsizetype>(net::kFrameSize), '\0');
    std::copy_n(data, std::min(size, net::kFrameSize), frame.data());
    net::Packet packet;
    std::copy_n(frame.constData(), net::kFrameSize, packet.bytes.begin());
    // A frame outside the table's ranges is dropped whole: handing it over as the pump does
    // must leave everything observable as it was.
    if (net::frames::Check(net::frames::Sender::Server, packet)) {
        const std::uint64_t before = Observed();
        platform::Guard([&] { client_->FrameReceived(packet); });
        Check(Observed() == before, "frame validation",
              "a frame that fails validation changed what is observed");
    }
    // The whole padded frame is injected, not just the bytes that were given.
    socket_.Inject(frame);
    // Advancing the clock lets the client's timers act on what arrived.
    fake_.loop.Advance(kAfterEachMs);
}

void TableHarness::DeliverFrames(const std::uint8_t* data, std::size_t size) {
    // Frames start at 0, 272, 544 and so on. Delivery stops as soon as the program has ended.
    for (std::size_t at = 0; at < size && !Ended(); at += net::kFrameSize)
        DeliverFrame(data + at, size - at);
}

void TableHarness::DeliverLobbyMessage(const platform::LobbyMessage& message) {
    platform::Guard([&] { client_->LobbyMessage(message); });
    fake_.loop.Advance(kAfterEachMs);
}

// A fresh Digest is used for each call, so equal states always give equal values. Each stream
// write order below is part of the value.
std::uint64_t TableHarness::Observed() const {
    Digest digest;
    QDataStream out(&digest);
    client::Client& c = *client_;
    const ReplaySocket::State& s = socket_.state;
    out << s.written << s.inbox << s.connected << s.connects << s.closes << s.host << s.port;
    out << fake_.app.Ended() << fake_.app.exitCode();
    for (const auto& d : fake_.dialogs.shown) out << d.title << d.text;
    for (const auto& p : fake_.lobby.posts)
        out << p.title << p.message.message << p.message.wParam << p.message.lParam;
    out << fake_.lobby.boundCaption << fake_.sound.calls << fake_.random.unitDraws;
    for (const QString& a : fake_.shell.opened) out << a;
    for (const QString& a : fake_.web.navigated) out << a;
    for (const auto& [name, content] : files_.files) out << name << content;
    // Save returns a copy, so reading the clock leaves the loop untouched.
    const fakes::VirtualLoop::Saved loop = fake_.loop.Save();
    out << qint64(loop.now) << qint64(loop.timeOfDayStart) << loop.sleeps << qint64(loop.sleptMs);
    // Only the due times of queued events enter the digest, not what the events do.
    for (const auto& [when, event] : loop.events) out << qint64(when);
    for (const auto& timer : loop.timers)
        out << quint64(timer.serial) << timer.interval << timer.enabled << (timer.firing != 0)
            << qint64(timer.due);
    out << sound_.MusicOn() << sound_.SystemSoundOn() << sound_.EffectSoundOn();

    const net::Transport& t = c.transport();
    out << t.sendRing.Fill() << t.recvRing.Fill() << t.silenceCount << t.direct << t.holdSends
        << t.echoToken[0] << t.echoToken[1];
    // Read from a copy without the pump's hook: reading a counter must not wake the pump.
    net::PumpSlots jobs = t.jobs;
    jobs.SetSync({});
    for (int i = 0; i < net::kSlotCount; ++i) out << jobs.Enabled(i) << jobs.Counter(i);
    const net::PumpTimer::State pump = c.context().pump.state();
    out << pump.wanted << pump.inTick << pump.asleep << qint64(pump.tickStartMs)
        << qint64(pump.dueMs) << qint64(pump.wakeDueMs) << qint64(pump.armedMs)
        << c.context().lobby.title() << static_cast<int>(c.proxy().state());
    const chat::ChatState& chat = c.chat().state();
    out << chat.privatePrefix << chat.privateTarget << chat.rememberedText << chat.leavingPrivate
        << chat.historyAltMark << chat.repliesLoaded << chat.operatorWords << chat.wordsLoaded;
    const table::TableState& table = c.table();
    out << table.MySeat() << table.inGame << table.loginAccepted << table.loginSent
        << table.handNumber << table.playerCount << table.coinSprites << table.gameNumber
        << table.countdown << table.chosenStake << table.reconnectAttempts;

    // The Scene's changed flag and window count come before the windows themselves.
    const ui::Scene& scene = c.scene();
    out << scene.changed() << static_cast<quint64>(scene.windows().size());
    for (const auto& [name, window] : scene.windows()) WriteWindow(out, *window);
    return digest.value();
}

bool TableHarness::Recheck(const std::uint8_t* data, std::size_t size) const {
    // With recheckAll_ set, every input is run twice.
    if (recheckAll_) return true;
    // A sample chosen by the input itself, so that running an input again checks it again.
    std::uint32_t hash = 2166136261u;
    // This is a 32-bit FNV-1a over the input, so the same bytes always give the same choice.
    // Taking hash % 32 == 0 picks about one input in 32.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash % 32 == 0;
}

void TableHarness::CheckRestored() const {
    // The digest is compared with the one stored when this start was captured.
    if (Observed() != starts_[start_]->observed)
        Stop("the reset did not bring back the saved state");
    if (client_->proxy().state() != net::ProxyState::Idle)
        Stop("the proxy left its idle state on a direct connection");
}

void TableHarness::CheckSameRun(std::uint64_t first) const {
    // `first` is the digest after the first run. The second run, made from the reset state, must
    // end with the same value.
    if (Observed() != first) Stop("two runs of the same input from the reset client differ");
}

}  // namespace kestra::fuzz
