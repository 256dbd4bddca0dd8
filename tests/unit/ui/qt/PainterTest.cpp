// Painting the table, repainting only what changed, and finding the control under the mouse.

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <functional>

#include "SeatedTable.h"
#include "platform/qt/QtSpriteStore.h"
#include "ui/Hover.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"
#include "ui/TableDesign.h"
#include "ui/qt/ChangedRegion.h"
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

TEST_F(Painter, LaidOutTextsStayBoundedAndAnEvictedTextPaintsTheSame) {
    Seat({1024, 768});
    ui::Control& pot = main().At("lblCaiChi");
    pot.SetVisible(true);
    pot.SetCaption("100001");
    const QImage first = Paint();
    const int base = painter->laidTexts();
    // Every new amount is a new text: hours of play show far more than the limit.
    for (int amount = 100002; amount < 100002 + 2 * ui::qt::ScenePainter::kLaidTextLimit;
         ++amount) {
        pot.SetCaption(QString::number(amount));
        painter->Extent(main(), pot);  // lays the text out as a paint does, without the pixels
        ASSERT_LE(painter->laidTexts(), ui::qt::ScenePainter::kLaidTextLimit);
    }
    EXPECT_GT(painter->laidTexts(), base);
    // The first amount was dropped long ago and is laid out again, the same as before.
    pot.SetCaption("100001");
    EXPECT_EQ(Paint(), first);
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

// The view repaints only the part of a window that the Scene reports changed, over what the
// window showed before. Each change below is painted that way and also whole into a fresh
// image: the two must agree pixel for pixel, at device pixel ratios 1, 1.5 and 2 (where a
// logical pixel's edge falls inside a device pixel). The two images start from different
// colours, so a part the painter leaves unpainted shows too.
class PartialRepaint : public Painter {
protected:
    struct Case {
        const char* what;
        platform::ScreenSize screen;
        const char* window;
        std::function<void(ui::Window&)> change;
        bool whole;
        // What the window shows before, when it is more than the seated table.
        std::function<void(ui::Window&)> prepare = nullptr;
    };

    QImage Blank(const ui::Window& w, qreal ratio, QColor colour) {
        const ui::WindowGeometry& g = w.geometry();
        QImage image(QSize(g.width, g.height) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(colour);
        return image;
    }
    void PaintOver(QImage& image, ui::qt::ScenePainter& with, const ui::Window& w,
                   const QRegion* dirty = nullptr) {
        QPainter p(&image);
        with.Paint(p, w, dirty);
    }
    static QString FirstDifference(const QImage& a, const QImage& b) {
        int count = 0;
        QString first;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                    first = QStringLiteral("(%1, %2)").arg(x).arg(y);
        return QStringLiteral("%1 device pixels differ, the first at %2").arg(count).arg(first);
    }

    void Check(const Case& k, qreal ratio, ui::qt::SpriteCache& sprites) {
        const QString where = QStringLiteral("%1 at ratio %2").arg(k.what).arg(ratio);
        SCOPED_TRACE(where.toStdString());
        Seat(k.screen);
        ui::Window& w = k.window ? ui::SideWindow(table->scene, k.window) : main();
        if (k.prepare) k.prepare(w);
        ui::qt::ScenePainter shown(sprites);
        QImage partial = Blank(w, ratio, Qt::magenta);
        PaintOver(partial, shown, w);
        table->scene.ClearChanged();

        k.change(w);
        ui::WindowChanges taken;
        w.TakeChanges(taken);
        const QRegion dirty = ui::qt::ChangedRegion(shown, w, taken);
        const QRect whole(0, 0, w.geometry().width, w.geometry().height);
        ASSERT_FALSE(dirty.isEmpty());
        if (k.whole) {
            EXPECT_EQ(dirty, QRegion(whole));
        } else {
            double area = 0;
            for (const QRect& r : dirty) area += double(r.width()) * r.height();
            EXPECT_LT(area, whole.width() * whole.height() / 4.0) << "only a part is repainted";
        }
        PaintOver(partial, shown, w, &dirty);

        QImage full = Blank(w, ratio, Qt::cyan);
        ui::qt::ScenePainter fresh(sprites);
        PaintOver(full, fresh, w);
        if (qEnvironmentVariableIsSet("KESTRA_TEST_PICTURES") && partial != full) {
            const QString base = qEnvironmentVariable("KESTRA_TEST_PICTURES") + "/partial-";
            partial.save(base + QString(k.what).replace(' ', '-') + ".png");
            full.save(base + QString(k.what).replace(' ', '-') + "-full.png");
        }
        EXPECT_TRUE(partial == full) << FirstDifference(partial, full).toStdString();
    }

    ui::qt::SpriteCache twice{&platform::qt::QtSpriteStore::Path, &ui::qt::SpriteCache::DesignPath,
                              2.0};
};

TEST_F(PartialRepaint, PaintsWhatAWholePaintWouldWhereTheSceneChanged) {
    const platform::ScreenSize seated{1024, 768}, framed{1280, 1024}, reduced{800, 600};
    const auto coin = [](ui::Window& w, int k) -> ui::Control& { return w.At("imgCoin", k); };
    const Case cases[] = {
        {"a coin moved", seated, nullptr,
         [&](ui::Window& w) { coin(w, 4).Move(coin(w, 4).left() + 7, coin(w, 4).top() - 5); },
         false},
        {"coins moved far", reduced, nullptr,
         [&](ui::Window& w) {
             for (int k : {2, 6, 9})
                 coin(w, k).Move(coin(w, k).left() - 140, coin(w, k).top() + 90);
         },
         false},
        {"a coin raised", seated, nullptr, [&](ui::Window& w) { coin(w, 1).BringToFront(); },
         false},
        // Text taller than its label reaches beyond the label: it is painted again where the
        // coin was, though the label's box lies outside that.
        {"a coin moved away from text that overflows its label", seated, nullptr,
         [&](ui::Window& w) { coin(w, 4).Move(coin(w, 4).left(), coin(w, 4).top() - 20); }, false,
         [&](ui::Window& w) {
             const ui::Control& c = coin(w, 4);
             ui::Control& label = w.At("lblCaiChi");
             label.SetGeometry(c.left(), c.top() + c.height() + 2, 60, 0);
             label.SetCaption("8888");
         }},
        {"a coin hidden", seated, nullptr, [&](ui::Window& w) { coin(w, 3).SetVisible(false); },
         false},
        {"a coin removed", seated, nullptr, [&](ui::Window& w) { w.Remove("imgCoin", 7); }, false},
        {"a coin created", seated, nullptr,
         [&](ui::Window& w) {
             ui::Control& added = ui::CreateElement(w, "imgCoin", 11);
             ui::SetSprite(added, table->sprites.coin500, store);
             added.Move(coin(w, 5).left() + 3, coin(w, 5).top() + 2);
             added.SetVisible(true);
         },
         false},
        {"a coin's sprite changed", seated, nullptr,
         [&](ui::Window& w) { ui::SetSprite(coin(w, 8), table->sprites.coin1, store); }, false},
        {"a portrait changed", seated, nullptr,
         [&](ui::Window& w) { ui::SetSprite(w.At("Tou", 1), table->sprites.avatars[3], store); },
         false},
        {"a button hidden", framed, nullptr,
         [&](ui::Window& w) { w.At("Operation", 1).SetVisible(false); }, false},
        {"a name lengthened", seated, nullptr,
         [&](ui::Window& w) { w.At("Nid", 0).SetCaption("一个很长很长很长的名字 and more"); },
         false},
        {"the pool's text shortened", seated, nullptr,
         [&](ui::Window& w) { w.At("lblCaiChi").SetCaption("1"); }, false},
        {"the clock's digits", reduced, nullptr,
         [&](ui::Window& w) { w.At("Number").SetCaption("7"); }, false},
        {"a system message", seated, nullptr,
         [&](ui::Window& w) { w.At("Sysmsg", 0).AddLine("系统消息: a line"); }, false},
        {"a chrome button lit", framed, nullptr,
         [&](ui::Window& w) { w.At("ImgClose", 0).SetPicture(w.At("ImgClose", 2).picture()); },
         false},
        {"a board's lines", seated, "Score",
         [&](ui::Window& w) {
             for (int i = 0; i < 6; ++i) w.At("State", 0).AddLine(QStringLiteral("line %1").arg(i));
             w.At("State", 0).SetSelected(1);
         },
         false},
        {"the frame taken off", framed, nullptr,
         [&](ui::Window& w) { w.SetFrame(w.frameSkin(), {}); }, true},
        {"the surface moved", framed, nullptr,
         [&](ui::Window& w) { w.At("Pic1").Move(w.At("Pic1").left() + 4, w.At("Pic1").top()); },
         true},
    };
    for (const Case& k : cases) {
        Check(k, 1, cache);
        Check(k, 1.5, twice);
        Check(k, 2, twice);
    }
}

}  // namespace
}  // namespace kestra::test
