// The one check between the receive ring and the dispatcher: a frame whose field lies outside
// what the frame table accepts is dropped whole (not even its token is taken) and reported
// once; the values at the edges still pass.
#include <QLoggingCategory>

#include "support/ClientFixture.h"
#include "support/HandFrames.h"

namespace kestra::test {
namespace {

QStringList* gLogged = nullptr;

void CollectGateMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (gLogged && QByteArray(context.category) == "kestra.frames") *gLogged << text;
}

class FrameGate : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        gLogged = &logged;
        previous = qInstallMessageHandler(CollectGateMessage);
    }
    void TearDown() override {
        qInstallMessageHandler(previous);
        gLogged = nullptr;
    }
    // Hides the controls every handled frame shows again, delivers the frame with token 9 9.
    void Deliver(net::Packet frame) {
        for (int k = 0; k <= 8; ++k) Main("AnNiu", k).SetVisible(false);
        frame[260] = 9;
        frame[261] = 9;
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(20000);
    }
    // Frames the client wrote other than its keep-alives (which run on their own timer).
    int Answers() {
        return static_cast<int>(fake.socket.Frames().size()) - Count(net::cmd::kKeepAlive);
    }
    bool Handled() {
        return transport().echoToken == std::array<std::uint8_t, 2>{9, 9} &&
               client->scene().main().At("AnNiu", 0).visible();
    }

    QStringList logged;
    QtMessageHandler previous = nullptr;
};

net::Packet ResultWithTiles(int first, int second) {
    return ResultFrame(0, {{1, 100, first, second, 2, 0, false}});
}

TEST_F(FrameGate, DropsAFrameOutsideTheTableWholeAndReportsTheFieldOnce) {
    const struct {
        const char* what;
        net::Packet frame;
        const char* field;
    } cases[] = {
        {"stake unit past 16 bits", HandStartFrame(2, 32768, 900, 1, 0), "hand-start: unit"},
        {"hand past the wall", HandStartFrame(2, 10, 900, 1, 5), "hand-start: hand-index"},
        {"tile code past the dots", ResultWithTiles(3, 10), "hand-result: second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int written = Answers();
        logged.clear();
        Deliver(c.frame);
        Deliver(c.frame);
        EXPECT_FALSE(Handled());
        EXPECT_NE(transport().echoToken, (std::array<std::uint8_t, 2>{9, 9}));
        EXPECT_FALSE(table().inGame);
        EXPECT_EQ(Answers(), written);
        ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
        EXPECT_TRUE(logged[0].contains(c.field)) << logged[0].toStdString();
    }
}

TEST_F(FrameGate, PassesTheValuesAtTheEdges) {
    for (const net::Packet& frame :
         {HandStartFrame(2, 32767, 900, 1, 4), ResultWithTiles(0, 9), ServerFrame(77)}) {
        Deliver(frame);
        EXPECT_TRUE(Handled());
        transport().echoToken = {};
    }
    EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
}

}  // namespace
}  // namespace kestra::test
