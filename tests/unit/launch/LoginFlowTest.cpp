#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

class LoginFlow : public ClientFixture {};

TEST_F(LoginFlow, WritesTheLoginOnceConnectedThenKeepsAliveEveryFiveSeconds) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(fake.socket.host, "127.0.0.1");
    EXPECT_EQ(fake.socket.port, 9000);
    EXPECT_THAT(Lines(0), ElementsAre("正在连接服务器..."));
    fake.loop.Advance(199);
    EXPECT_EQ(Count(net::cmd::kLogin), 0);
    fake.loop.Advance(1);  // the login job runs on the fourth tick
    const auto login = Written(net::cmd::kLogin);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0][16], 'a');
    EXPECT_EQ(login[0][32], 's');
    EXPECT_TRUE(client->table().loginSent);

    AnswerLogin();
    EXPECT_TRUE(client->table().loginAccepted);
    EXPECT_FALSE(client->table().loginSent);
    EXPECT_THAT(Lines(0), ElementsAre("连接服务器成功！"));
    fake.loop.Advance(5000 * 3 + 100);
    EXPECT_EQ(Count(net::cmd::kKeepAlive), 3);
    EXPECT_THAT(fake.lobby.Codes(), ::testing::Contains(771u));
}

}  // namespace
}  // namespace kestra::test
