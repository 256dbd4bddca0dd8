#pragma once
// A Client on the fake platform, with helpers to start it and to play the server's part.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/Client.h"
#include "fakes/FakePlatform.h"

namespace kestra::test {

// A thirteen-field launch line; automatic mode uses the lobby title "Lobby" and caption "kst1".
QString LaunchLine(const QString& account = "alice", const QString& credential = "s3cret",
                   int proxyType = 0, int mode = 0);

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

    fakes::FakePlatform fake;
    platform::Platform bundle;
    std::unique_ptr<client::Client> client;
};

}  // namespace kestra::test
