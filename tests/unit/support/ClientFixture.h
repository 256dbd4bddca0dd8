#pragma once
// A Client on the fake platform, with helpers to start it and to play the server's part.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/Client.h"
#include "fakes/FakePlatform.h"
#include "fakes/RecordingServices.h"
#include "support/QtPrint.h"

namespace kestra::test {

// A thirteen-field launch line; automatic mode uses the lobby title "Lobby" and caption "kst1".
QString LaunchLine(const QString& account = "alice", const QString& credential = "s3cret",
                   int proxyType = 0, int mode = 0);

// A frame as the server sends it: a command code and the two token bytes.
net::Packet ServerFrame(std::uint8_t code, std::uint8_t token0 = 0, std::uint8_t token1 = 0);
// The bytes of frames as they come off the wire.
QByteArray Wire(const net::Packet& frame);

class ClientFixture : public ::testing::Test {
protected:
    ClientFixture();

    // Runs start-up; true when the program is still running afterwards.
    bool Start(const QString& line = LaunchLine());
    // Start-up, then time until the login frame is on the wire.
    void StartAndLogIn();
    // The server answers the login (byte 15 = result).
    void AnswerLogin(std::uint8_t result = 1, std::uint8_t turnLength = 10,
                     std::uint8_t threshold = 0);
    // Frames the client wrote, with the given command code.
    std::vector<net::Packet> Written(std::uint8_t code) const;
    int Count(std::uint8_t code) const { return static_cast<int>(Written(code).size()); }
    QStringList Lines(int list);

    // Start-up, login and the server's acceptance: a connected, idle table.
    void LogIn();
    // Calls into the client as the platform does: a call that ends the program stops there.
    template <typename F>
    void Call(F&& f) {
        platform::Guard(std::forward<F>(f));
    }
    // Changes the client's state directly, the way the handler of some event would: like every
    // event, it wakes a sleeping pump first, so the ticks it let pass count as they were.
    template <typename F>
    void Event(F&& f) {
        client->pump().Wake();
        std::forward<F>(f)();
    }
    ui::Control& Main(const QString& name, int index = -1) {
        return client->scene().main().At(name, index);
    }
    net::Transport& transport() { return client->transport(); }
    table::TableState& table() { return client->table(); }
    connection::Connection& connection() { return client->connection(); }

    fakes::FakePlatform fake;
    platform::Platform bundle;
    fakes::RecordingSound sound;
    fakes::RecordingChatLog chatLog;
    std::unique_ptr<client::Client> client;
};

}  // namespace kestra::test
