// Painting the table and finding the control under the mouse.

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "SeatedTable.h"
#include "platform/qt/QtSpriteStore.h"
#include "ui/Hover.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"
#include "ui/qt/QtTestApp.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::test {
namespace {

class Painter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    // A fresh seated table, painted by a fresh painter over the same sprite cache.
    void Seat(platform::ScreenSize screen) {
        table = std::make_unique<render::SeatedTable>();
        painter = std::make_unique<ui::qt::ScenePainter>(cache);
        render::BuildSeatedTable(*table, screen, store, 10);
    }
    ui::Window& main() { return table->scene.main(); }
    QImage Paint() {
        const ui::WindowGeometry& g = main().geometry();
        QImage image(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        painter->Paint(p, main());
        return image;
    }
    // The control a mouse move (or a click) at a point of the window is for.
    QString At(double x, double y, bool move = true) {
        const ui::Control* c = ui::qt::ControlAt(main(), QPointF(x, y), move);
        if (!c) return "(window)";
        return c->index() < 0 ? c->name() : QStringLiteral("%1[%2]").arg(c->name()).arg(c->index());
    }
    // A point inside a control, in window pixels.
    QPointF Inside(const QString& name, int index = -1) {
        const ui::Control& c = main().At(name, index);
        const ui::Control& pic1 = main().At("Pic1");
        const QPointF origin = c.onWindow() ? QPointF() : QPointF(pic1.left(), pic1.top());
        return origin + QPointF(c.left() + c.width() / 2, c.top() + c.height() / 2);
    }

    platform::qt::QtSpriteStore store;
    ui::qt::SpriteCache cache{&platform::qt::QtSpriteStore::Path};
    std::unique_ptr<ui::qt::ScenePainter> painter;
    std::unique_ptr<render::SeatedTable> table;
};

TEST_F(Painter, MouseMovesPassThroughTableLabelsButClicksStopAtThem) {
    Seat({1280, 1024});
    const QPointF name = Inside("Nid", 0);
    EXPECT_EQ(At(name.x(), name.y()), "imgDilan");
    EXPECT_EQ(At(name.x(), name.y(), false), "Nid[0]");
    const QPointF pool = Inside("lblCaiChi");
    EXPECT_EQ(At(pool.x(), pool.y()), "Pic1");
    const QPointF key = Inside("ImgNum", 5);
    EXPECT_EQ(At(key.x(), key.y()), "ImgNum[5]");
    EXPECT_EQ(At(8 + 300, 20 + 450), "Pic1");
}

// The caption is written over the drag strip: a press or a move on its text reaches the strip.
TEST_F(Painter, TheCaptionPassesPressesAndMovesToTheDragStrip) {
    Seat({1280, 1024});
    const QPointF caption = Inside("lcaption");
    EXPECT_EQ(At(caption.x(), caption.y(), false), "LbMove");
    EXPECT_EQ(At(caption.x(), caption.y(), true), "LbMove");
}

TEST_F(Painter, TheChromeIsReachedOnlyOutsideTheSurface) {
    Seat({1280, 1024});
    const QPointF close = Inside("ImgClose", 0);
    EXPECT_EQ(At(close.x(), close.y()), "ImgClose[0]");
    const QPointF strip = Inside("LbMove");
    EXPECT_EQ(At(strip.x(), strip.y()), "LbMove");
    EXPECT_EQ(At(3, 400), "(window)");    // the side frame
    EXPECT_EQ(At(500, 792), "(window)");  // the bottom frame

    Seat({1024, 768});
    // Without a frame the chrome stays at its design place, under the surface.
    EXPECT_EQ(main().At("ImgClose", 0).left(), 208);
    EXPECT_NE(At(210, 254), "ImgClose[0]");
}

TEST_F(Painter, HiddenAndDisabledElementsAreNotUnderTheMouse) {
    Seat({1024, 768});
    const QPointF button = Inside("Operation", 1);
    EXPECT_EQ(At(button.x(), button.y()), "Operation[1]");
    main().At("Operation", 1).SetEnabled(false);
    EXPECT_NE(At(button.x(), button.y()), "Operation[1]");
    main().At("Operation", 2).SetVisible(false);
    const QPointF other = Inside("Operation", 2);
    EXPECT_NE(At(other.x(), other.y()), "Operation[2]");
}

TEST_F(Painter, HoverSwapsAndLaterLoadsDecodeNothingAgain) {
    Seat({1024, 768});
    Paint();
    const ui::HoverTarget hover{main(), table->hover, table->sprites, store};
    // Each picture is decoded the first time it is shown, once.
    ui::OverRowButton(hover, 3, false);
    ui::OverKey(hover, 4);
    Paint();
    const int decoded = cache.decodes();
    for (int round = 0; round < 3; ++round) {
        ui::ResetRowButtons(hover, false);
        ui::ResetKeypad(hover);
        Paint();
        ui::OverRowButton(hover, 3, false);
        ui::OverKey(hover, 4);
        ui::SetSprite(main().At("Tou", 1), table->sprites.avatars[0], store);
        Paint();
    }
    EXPECT_EQ(cache.decodes(), decoded);
}

TEST_F(Painter, PaintsTheTableBackgroundBarsAndFrame) {
    Seat({1280, 1024});
    const QImage framed = Paint();
    ASSERT_EQ(framed.size(), QSize(1040, 796));
    // The table's felt is green; the title bar and the frame are the skin's red.
    const QColor felt = framed.pixelColor(8 + 300, 20 + 450);
    EXPECT_GT(felt.green(), felt.red());
    const QColor title = framed.pixelColor(500, 10);
    EXPECT_GT(title.red(), title.green());
    const QColor side = framed.pixelColor(3, 400);
    EXPECT_GT(side.red(), side.green());

    Seat({800, 600});
    const QImage reduced = Paint();
    ASSERT_EQ(reduced.size(), QSize(800, 600));
    const QColor small = reduced.pixelColor(230, 350);
    EXPECT_GT(small.green(), small.red());
    // The bottom bar is dark red below the table.
    const QColor bar = reduced.pixelColor(400, 595);
    EXPECT_GT(bar.red(), bar.green());
}

TEST_F(Painter, TallListsShowTheirLinesFromTheTopLineAndAPressPicksOne) {
    Seat({1024, 768});
    ui::Window& score = ui::SideWindow(table->scene, "Score");
    ui::Control& list = score.At("State", 0);
    for (int i = 0; i < 8; ++i) list.AddLine(QStringLiteral("line %1").arg(i));
    list.SetSelected(2);
    const ui::WindowGeometry& g = score.geometry();
    QImage image(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    painter->Paint(p, score);
    p.end();
    // For people: KESTRA_TEST_PICTURES=<folder> keeps the picture.
    if (qEnvironmentVariableIsSet("KESTRA_TEST_PICTURES"))
        image.save(qEnvironmentVariable("KESTRA_TEST_PICTURES") + "/score-board.png");

    // Each of the eight lines has text in its own row of the list.
    EXPECT_EQ(ui::qt::ListRowAt(list, list.top() + 1), 0);
    for (int i = 0; i < 8; ++i) {
        double y = -1;
        for (double at = list.top(); at < list.top() + list.height(); at += 1)
            if (ui::qt::ListRowAt(list, at) == i) {
                y = at;
                break;
            }
        ASSERT_GE(y, 0) << "line " << i;
        bool inked = false;
        for (int x = static_cast<int>(list.left()); x < list.left() + 40 && !inked; ++x)
            for (int dy = 0; dy < 8 && !inked; ++dy)
                inked = image.pixelColor(x, static_cast<int>(y) + 2 + dy).lightness() > 150;
        EXPECT_TRUE(inked) << "line " << i;
    }
    EXPECT_EQ(ui::qt::ListRowAt(list, list.top() + list.height() - 1), -1);  // below the last
    // A list one line high, like the system messages, picks nothing.
    EXPECT_EQ(ui::qt::ListRowAt(main().At("Sysmsg", 0), main().At("Sysmsg", 0).top() + 2), -1);
}

}  // namespace
}  // namespace kestra::test
