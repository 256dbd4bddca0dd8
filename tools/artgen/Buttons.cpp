// Buttons of the table and its dialogs: every sprite that is a captioned
// button, in a normal and (where the table lights it) a highlighted state.
#include "ButtonArt.h"
#include "Catalogue.h"
#include "Families.h"
#include "Paint.h"

#include <QRadialGradient>

namespace artgen {
namespace {

using style::ButtonPair;

// A captioned button pair: normal picture at `normalId`, lit one at `litId`
// (0 when the table never lights it).
struct ButtonItem {
    int normalId;
    int litId;
    const char* caption;
    const ButtonPair* look;
    ButtonShape shape;
};

const ButtonShape kRowShape{0.34, 5, 19};
const ButtonShape kSmallRowShape{0.34, 4, 15};
const ButtonShape kDialogShape{0.3, 6, 17};
const ButtonShape kStakeShape{0.3, 6, 18};
const ButtonShape kDecisionShape{0.3, 7, 22};
const ButtonShape kKeyShape{0.22, 5, 22};
const ButtonShape kKeyWordShape{0.22, 5, 16};

// The quick-phrase pills sit on the dark location strip.
const style::ButtonColours kPhraseNormal{style::kLacquerLight.lighter(150), style::kLacquerLight,
                                         style::kGold, style::kCream, QColor()};
const style::ButtonColours kPhraseLit{style::kGoldLight, style::kGold, style::kGoldLight,
                                      style::kInk, QColor()};

// The row's captions, in the order of its sprite pairs.
const char* const kRowCaptions[] = {"发送", "聊天", "开始", "继续", "设置",
                                    "隐藏", "战绩", "历史", "规则", "退出"};

std::vector<ButtonItem> buttonItems() {
    std::vector<ButtonItem> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back({150 + 2 * i, 151 + 2 * i, kRowCaptions[i], &style::kRedButton, kRowShape});
        // The reduced table has no small send button; the rest start at 283.
        if (i > 0)
            items.push_back(
                {281 + 2 * i, 282 + 2 * i, kRowCaptions[i], &style::kRedButton, kSmallRowShape});
    }
    items.push_back({170, 171, "确定", &style::kGoldButton, kDialogShape});
    items.push_back({172, 173, "取消", &style::kSlateButton, kDialogShape});
    items.push_back({210, 212, "最大", &style::kIvoryKey, kKeyWordShape});
    items.push_back({211, 213, "重置", &style::kIvoryKey, kKeyWordShape});
    items.push_back({520, 522, "端锅", &style::kJadeButton, kStakeShape});
    items.push_back({590, 592, "确定", &style::kRedButton, kStakeShape});
    items.push_back({810, 811, "切锅", &style::kRedButton, kDecisionShape});
    items.push_back({812, 813, "连庄", &style::kJadeButton, kDecisionShape});
    return items;
}

QImage keypadDigit(QSize size, int digit, const style::ButtonColours& colours) {
    return drawButton(size, QString::number(digit), colours, kKeyShape);
}

// Settings toggles carry a small indicator on their left: a lamp for on and
// off, a swatch of the table colour for the two background choices.
struct ToggleItem {
    int id;
    const char* caption;
    const ButtonPair* look;
    QColor indicator;
    bool lamp;
};

QImage toggle(QSize size, const ToggleItem& item) {
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const QRectF rect(0, 0, size.width(), size.height());
    drawGlossyPanel(p, rect, size.height() / 2.0, item.look->normal);

    const qreal d = size.height() - 10;
    const QRectF mark(6, (size.height() - d) / 2, d, d);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    if (item.lamp) {
        QRadialGradient glow(mark.center() - QPointF(d * 0.15, d * 0.15), d * 0.6);
        glow.setColorAt(0, item.indicator.lighter(170));
        glow.setColorAt(1, item.indicator);
        p.setBrush(glow);
        p.drawEllipse(mark);
    } else {
        QLinearGradient felt(mark.topLeft(), mark.bottomRight());
        felt.setColorAt(0, item.indicator.lighter(140));
        felt.setColorAt(1, item.indicator.darker(130));
        p.setBrush(felt);
        p.setPen(QPen(style::kGoldLight, 1));
        p.drawRoundedRect(mark, 3, 3);
    }
    const QRectF textBox(mark.right() + 2, 0, size.width() - mark.right() - 6, size.height());
    const QFont font =
        fittedFont(item.caption, QSizeF(textBox.width() - 2, size.height() - 10), 15);
    drawOutlinedCaption(p, captionPath(item.caption, font, textBox.center()),
                        item.look->normal.text, item.look->normal.textOutline, 1.0);
    return image;
}

QImage phraseButton(QSize size, const QString& caption, const style::ButtonColours& colours) {
    // Only 13 pixels high: a flat pill and hinted text without a shadow,
    // which would only blur the strokes at this size.
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const QRectF rect(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    p.setPen(QPen(colours.border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    drawSmallCaption(p, QRectF(0, 0, size.width(), size.height()), caption, 11, colours.text,
                     QColor());
    return image;
}

}  // namespace

void addButtons(SpriteSet& sprites) {
    const auto& catalogue = spriteCatalogue();
    for (const ButtonItem& item : buttonItems()) {
        const QSize size = catalogue.at(item.normalId);
        sprites[item.normalId] = drawButton(size, item.caption, item.look->normal, item.shape);
        if (item.litId)
            sprites[item.litId] = drawButton(size, item.caption, item.look->lit, item.shape);
    }
    for (int d = 0; d <= 9; ++d) {
        sprites[220 + d] = keypadDigit(catalogue.at(220 + d), d, style::kIvoryKey.normal);
        sprites[230 + d] = keypadDigit(catalogue.at(230 + d), d, style::kIvoryKey.lit);
    }
    const ToggleItem toggles[] = {
        {174, "关闭", &style::kSlateButton, QColor(0x7a, 0x80, 0x88), true},
        {175, "开启", &style::kJadeButton, QColor(0x7c, 0xff, 0x6a), true},
        {176, "蓝底", &style::kBlueButton, style::kBlueFelt.centre, false},
        {177, "绿底", &style::kJadeButton, style::kGreenFelt.centre, false},
    };
    for (const ToggleItem& t : toggles) sprites[t.id] = toggle(catalogue.at(t.id), t);
    for (int n = 0; n < 2; ++n) {
        const QString caption = QStringLiteral("短语%1").arg(n + 1);
        sprites[506 + n] = phraseButton(catalogue.at(506 + n), caption, kPhraseNormal);
        sprites[508 + n] = phraseButton(catalogue.at(508 + n), caption, kPhraseLit);
    }
}

}  // namespace artgen
