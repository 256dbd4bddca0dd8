// The look of the client's artwork in one place: palette, fonts and the
// geometry that several drawing families share. Drawing code reads these
// values; it does not invent colours of its own.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace artgen::style {

// Fonts. Captions use a bold CJK sans face; tiny captions fall back to a
// face with good hinting at small pixel sizes.
inline const QString kCaptionFamily = QStringLiteral("Noto Sans CJK SC");
inline const QString kSmallFamily = QStringLiteral("WenQuanYi Micro Hei");
inline const QString kSerifFamily = QStringLiteral("Noto Serif CJK SC");

// Gold trim used on bars, frames, plaques and coin rims.
inline const QColor kGoldLight{0xff, 0xe8, 0x9a};
inline const QColor kGold{0xe9, 0xb8, 0x4a};
inline const QColor kGoldDeep{0x9c, 0x6a, 0x1c};

// Lacquer: the dark wine-brown of bars, plaques and the window frame.
inline const QColor kLacquerLight{0x6e, 0x22, 0x22};
inline const QColor kLacquer{0x45, 0x12, 0x14};
inline const QColor kLacquerDark{0x1e, 0x07, 0x08};
inline const QColor kInset{0x12, 0x08, 0x06};

// Ink for text on light surfaces, and cream for text on dark ones.
inline const QColor kInk{0x3a, 0x1e, 0x0c};
inline const QColor kCream{0xff, 0xf6, 0xe0};

// Colour used behind anti-aliased edges when a sprite is reduced to one
// transparent palette entry: a dark felt tone, so edges blend on both tables.
inline const QColor kMatte{0x1f, 0x3e, 0x33};

// A table surface: felt centre, felt edge, and the rim ornament.
struct FeltColours {
    QColor centre;
    QColor edge;
    QColor ring;
};
inline const FeltColours kGreenFelt{{0x2f, 0x8f, 0x5a}, {0x0c, 0x3a, 0x26}, {0x7a, 0xd0, 0x98}};
inline const FeltColours kBlueFelt{{0x2c, 0x6c, 0xb4}, {0x0a, 0x22, 0x4a}, {0x86, 0xb8, 0xf0}};

// A button's surface: gradient top and bottom, border, caption and its outline.
struct ButtonColours {
    QColor top;
    QColor bottom;
    QColor border;
    QColor text;
    QColor textOutline;
};
struct ButtonPair {
    ButtonColours normal;
    ButtonColours lit;
};

// Red lacquer: the button row, confirm and "give up the bank".
inline const ButtonPair kRedButton{{{0xe0, 0x4a, 0x3c},
                                    {0x8e, 0x14, 0x16},
                                    {0xe9, 0xb8, 0x4a},
                                    {0xff, 0xf3, 0xd6},
                                    {0x5a, 0x08, 0x0a}},
                                   {{0xff, 0xb3, 0x4a},
                                    {0xd8, 0x52, 0x12},
                                    {0xff, 0xf0, 0xa8},
                                    {0xff, 0xff, 0xff},
                                    {0x7a, 0x22, 0x04}}};
// Jade: take the bank, keep the bank, "on".
inline const ButtonPair kJadeButton{{{0x4c, 0xc2, 0x7c},
                                     {0x0f, 0x6a, 0x3c},
                                     {0xe9, 0xb8, 0x4a},
                                     {0xf4, 0xff, 0xf0},
                                     {0x06, 0x3a, 0x1e}},
                                    {{0x9c, 0xf0, 0x8c},
                                     {0x2a, 0x9e, 0x3e},
                                     {0xff, 0xf0, 0xa8},
                                     {0xff, 0xff, 0xff},
                                     {0x0a, 0x4a, 0x14}}};
// Gold: the dialog's OK.
inline const ButtonPair kGoldButton{{{0xff, 0xe0, 0x7a},
                                     {0xc8, 0x86, 0x1c},
                                     {0x8a, 0x58, 0x10},
                                     {0x5a, 0x22, 0x04},
                                     {0xff, 0xf4, 0xc8}},
                                    {{0xff, 0xf4, 0xb0},
                                     {0xf0, 0xa8, 0x2c},
                                     {0xb0, 0x30, 0x10},
                                     {0x9a, 0x1a, 0x04},
                                     {0xff, 0xff, 0xff}}};
// Slate: the dialog's cancel and "off".
inline const ButtonPair kSlateButton{{{0x8a, 0x98, 0xac},
                                      {0x3c, 0x48, 0x5a},
                                      {0xc8, 0xcc, 0xd4},
                                      {0xf2, 0xf4, 0xf8},
                                      {0x1a, 0x22, 0x2e}},
                                     {{0xb8, 0xc8, 0xdc},
                                      {0x5c, 0x70, 0x8c},
                                      {0xff, 0xf0, 0xa8},
                                      {0xff, 0xff, 0xff},
                                      {0x1a, 0x2a, 0x40}}};
// Sapphire: the "blue table" toggle.
inline const ButtonPair kBlueButton{{{0x5a, 0x9c, 0xf0},
                                     {0x14, 0x46, 0x9a},
                                     {0xe9, 0xb8, 0x4a},
                                     {0xf4, 0xf8, 0xff},
                                     {0x06, 0x1a, 0x44}},
                                    {{0x9c, 0xcc, 0xff},
                                     {0x2a, 0x6c, 0xd0},
                                     {0xff, 0xf0, 0xa8},
                                     {0xff, 0xff, 0xff},
                                     {0x08, 0x24, 0x5a}}};
// Ivory keys of the stake keypad.
inline const ButtonPair kIvoryKey{{{0xff, 0xfb, 0xee},
                                   {0xe2, 0xd2, 0xaa},
                                   {0x8a, 0x64, 0x2a},
                                   {0x6a, 0x1c, 0x10},
                                   {0xff, 0xff, 0xff}},
                                  {{0xff, 0xf0, 0x9a},
                                   {0xf2, 0xb2, 0x36},
                                   {0xb0, 0x30, 0x10},
                                   {0xa0, 0x10, 0x08},
                                   {0xff, 0xfa, 0xe0}}};

// Tiles: the ivory face, the amber back and the dot colours.
inline const QColor kTileFaceLight{0xff, 0xfd, 0xf6};
inline const QColor kTileFaceShade{0xe8, 0xe0, 0xc8};
inline const QColor kTileEdge{0x8a, 0x7a, 0x5a};
inline const QColor kTileBackLight{0xff, 0xbf, 0x4e};
inline const QColor kTileBack{0xe0, 0x86, 0x1e};
inline const QColor kTileBackDark{0x8a, 0x42, 0x08};
inline const QColor kDotRed{0xd0, 0x1e, 0x26};
inline const QColor kDotGreen{0x10, 0x8a, 0x48};
inline const QColor kDotBlue{0x1c, 0x4c, 0xb0};

// Coins: metal of the body and rim, and the inlay behind each value.
inline const QColor kCopper{0xd0, 0x80, 0x48};
inline const QColor kSilver{0xd8, 0xdf, 0xe8};
inline const QColor kCoinGold{0xf0, 0xbc, 0x3c};
inline const QColor kInlay1{0xb0, 0x5a, 0x28};
inline const QColor kInlay5{0x8c, 0x9a, 0xb0};
inline const QColor kInlay10{0xd8, 0x92, 0x1a};
inline const QColor kInlay20{0x12, 0x8a, 0x4a};
inline const QColor kInlay50{0x1c, 0x5c, 0xc8};
inline const QColor kInlay100{0xc8, 0x18, 0x20};
inline const QColor kInlay500{0x5a, 0x1a, 0x8a};

// Speech bubbles: body, and the caption colour per kind.
inline const QColor kBubbleBody{0xff, 0xfd, 0xf4};
inline const QColor kBubbleShade{0xf2, 0xe6, 0xc8};
inline const QColor kWinInk{0xd8, 0x18, 0x1e};
inline const QColor kLoseInk{0x2a, 0x4a, 0x8a};
inline const QColor kGiveUpInk{0xd0, 0x62, 0x0c};

// Ready marks: one colour per coin tier, from the lowest tier up.
inline const QColor kReadyTier[3] = {{0x2c, 0xa8, 0x5a}, {0x2a, 0x78, 0xd8}, {0xe8, 0xa8, 0x1c}};

// Window chrome: close (red) and minimise (blue), normal / lit / pressed.
inline const QColor kCloseStates[3] = {{0xc8, 0x2a, 0x22}, {0xff, 0x7a, 0x2a}, {0x80, 0x10, 0x0c}};
inline const QColor kMinimiseStates[3] = {
    {0x2a, 0x64, 0xc0}, {0x4a, 0x9a, 0xff}, {0x14, 0x34, 0x78}};

// Side windows: the field is the table's felt in shadow, so light labels
// read on it; wells and header cells sit behind lists and labels.
inline const QColor kSideFieldCentre{0x1d, 0x62, 0x3e};
inline const QColor kSideFieldEdge{0x0a, 0x30, 0x1f};
inline const QColor kSideWell{0x03, 0x14, 0x0c};

// Table geometry used by the backgrounds and bars (table units, full size).
inline constexpr QSize kTableSize{1024, 768};
inline constexpr QSize kReducedTableSize{800, 600};
inline constexpr int kTopBarHeight = 90;
inline constexpr int kBottomBarHeight = 117;
inline constexpr QPointF kPoolCentre{508, 356};

}  // namespace artgen::style
