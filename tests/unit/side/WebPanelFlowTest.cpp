// The web panel through the platform's report, as the real panel drives it: the login answer
// only asks for the page; the panel shows at the logo once the page has loaded, and a failed
// page hides it for the rest of the run.

#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

// A panel that keeps its report, so the test can play the page's end.
class ReportingPanel : public platform::WebPanel {
public:
    std::vector<QString> navigated;
    std::function<void(bool)> report;
    void Navigate(const QString& address) override { navigated.push_back(address); }
    void OnPageDone(std::function<void(bool)> done) override { report = std::move(done); }
};

class WebPanelFlow : public ClientFixture {
protected:
    WebPanelFlow()
        : withPanel{fake.loop,    fake.loop,  fake.screen, fake.random,  fake.socket,
                    fake.dialogs, fake.files, fake.lock,   fake.sprites, fake.app,
                    fake.lobby,   fake.sound, fake.shell,  panel} {
        client.reset();  // its socket callbacks go before the next client sets its own
        client = std::make_unique<client::Client>(withPanel, sound);
    }

    void AnswerWithPage(const QByteArray& address) {
        StartAndLogIn();
        net::Packet answer = net::Packet::Command(net::cmd::kLogin);
        answer[11] = 10;
        answer[15] = 1;
        for (qsizetype i = 0; i < address.size(); ++i) answer[16 + i] = std::uint8_t(address[i]);
        fake.socket.InjectFrame(answer);
        fake.loop.Advance(100);
        ASSERT_TRUE(table().loginAccepted);
    }
    void PageDone(bool loaded) {
        ASSERT_TRUE(panel.report) << "the client listens to the panel";
        Call([&] { panel.report(loaded); });
    }

    ReportingPanel panel;
    platform::Platform withPanel;
};

TEST_F(WebPanelFlow, ThePanelShowsAtTheLogoOnlyOnceItsPageHasLoaded) {
    AnswerWithPage("http://127.0.0.1:8080/panel.html");
    EXPECT_EQ(panel.navigated, std::vector<QString>{"http://127.0.0.1:8080/panel.html"});
    const ui::Control& shown = Main("WebBrowser1");
    const ui::Control& logo = Main("Bird");
    EXPECT_FALSE(shown.visible()) << "no empty picture over the logo while the page loads";

    PageDone(true);
    EXPECT_TRUE(shown.visible());
    EXPECT_EQ(std::make_pair(shown.left(), shown.top()),
              std::make_pair(logo.left() + 2, logo.top() + 2));
    EXPECT_GT(shown.z(), logo.z()) << "the page stands over the logo";
    EXPECT_FALSE(table().adFailed);
}

TEST_F(WebPanelFlow, AFailedPageHidesThePanelForTheRestOfTheRun) {
    AnswerWithPage("https://ads.example/");
    PageDone(true);
    ASSERT_TRUE(Main("WebBrowser1").visible());

    PageDone(false);  // e.g. a link inside the page that leads nowhere
    EXPECT_FALSE(Main("WebBrowser1").visible());
    EXPECT_TRUE(table().adFailed);
    PageDone(true);
    EXPECT_FALSE(Main("WebBrowser1").visible());
}

TEST_F(WebPanelFlow, AFirstPageThatFailsNeverShowsThePanel) {
    AnswerWithPage("http://127.0.0.1:1/");
    PageDone(false);
    EXPECT_FALSE(Main("WebBrowser1").visible());
    EXPECT_TRUE(table().adFailed);
}

}  // namespace
}  // namespace kestra::test
