#pragma once
// Every number of the table's look in one place: the window design (each element as it is
// before start-up, in full-size table units), the window frame and its chrome (window pixels),
// and the positions the layout gives the elements at start-up (table units, scaled once by
// PlaceScaled). Code elsewhere names these values instead of writing them out.

#include <cstdint>

#include "ui/Scene.h"

namespace kestra::ui::layout {

// ---- The window design -----------------------------------------------------------------------

// Colours as the game stores them, 0x00BBGGRR.
inline constexpr std::uint32_t kNameColour = 0xC0F0FF;   // warm white
inline constexpr std::uint32_t kCoinColour = 0x60D8FF;   // gold
inline constexpr std::uint32_t kQuietColour = 0xC8C8C8;  // grey
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kAmountColour = 0x80E8FF;  // pale gold
inline constexpr std::uint32_t kResultColour = 0x40FFFF;  // yellow

struct DesignElement {
    const char* name;
    int index;  // -1: a single element; 0: element 0 of an array
    ControlKind kind;
    double left, top, width, height;
    bool visible;
    bool stretch;
    int sprite;           // -1: none
    const char* picture;  // a design picture, or nullptr
    double fontSize = 9;
    std::uint32_t colour = 0;
    const char* caption = "";
};

inline constexpr ControlKind kPic = ControlKind::Picture;
inline constexpr ControlKind kLabel = ControlKind::Label;
inline constexpr ControlKind kList = ControlKind::List;
inline constexpr ControlKind kText = ControlKind::TextBox;

// Chrome of the window itself, in window pixels, beneath the table surface; PaintFrame moves it
// into the title bar. Elements 1-3 of the buttons hold their normal, lit and pressed pictures.
inline constexpr DesignElement kChromeDesign[] = {
    {"Skin", -1, kPic, 0, 0, 46, 220, false, false, -1, "frame_skin"},
    {"ImgClose", 0, kPic, 208, 252, 16, 16, true, false, -1, "close_normal"},
    {"ImgClose", 1, kPic, 0, 0, 16, 16, false, false, -1, "close_normal"},
    {"ImgClose", 2, kPic, 0, 0, 16, 16, false, false, -1, "close_lit"},
    {"ImgClose", 3, kPic, 0, 0, 16, 16, false, false, -1, "close_pressed"},
    {"ImgMin", 0, kPic, 208, 270, 16, 16, true, false, -1, "minimise_normal"},
    {"ImgMin", 1, kPic, 0, 0, 16, 16, false, false, -1, "minimise_normal"},
    {"ImgMin", 2, kPic, 0, 0, 16, 16, false, false, -1, "minimise_lit"},
    {"ImgMin", 3, kPic, 0, 0, 16, 16, false, false, -1, "minimise_pressed"},
    {"LbMove", -1, kLabel, 0, 0, 0, 0, true, false, -1, nullptr},
    {"lcaption", -1, kLabel, 20, 0, 240, 16, true, false, -1, nullptr, 9, 0, "Kestra"},
    {"ImgIcon", -1, kPic, 0, 0, 16, 16, false, true, -1, "icon"},
};

// The table surface's elements in full-size table units, back to front: each lies above the
// ones listed before it.
inline constexpr DesignElement kTableDesign[] = {
    // Surfaces that are never shown: the reduced background and the two the settings offer.
    {"Pic2", -1, kPic, 0, 0, 800, 600, false, false, -1, "table_small"},
    {"pic3", -1, kPic, 0, 0, 1024, 768, false, false, -1, "table_green"},
    {"pic4", -1, kPic, 0, 0, 1024, 768, false, false, -1, "table_blue"},
    // The bars and what sits in them.
    {"imgDinglan", -1, kPic, 0, 0, 1024, 90, true, false, -1, "bar_top"},
    {"imgDilan", -1, kPic, 0, 651, 1024, 117, true, false, -1, "bar_bottom"},
    {"imgLocation", -1, kPic, 632, 654, 394, 39, true, true, -1, "location"},
    {"Location", -1, kLabel, 760, 668, 250, 18, true, false, -1, nullptr, 9, kQuietColour},
    {"imgword1", -1, kPic, 640, 659, 57, 13, true, true, 506, nullptr},
    {"imgword2", -1, kPic, 640, 675, 57, 13, true, true, 507, nullptr},
    {"imgMingxi", -1, kPic, 106, 653, 91, 35, true, false, -1, "caption_details"},
    {"Tou", 0, kPic, 10, 668, 85, 90, true, true, -1, nullptr},
    {"Nid", 0, kLabel, 181, 700, 120, 18, true, false, -1, nullptr, 10, kNameColour},
    {"Cash", 0, kLabel, 181, 724, 120, 18, true, false, -1, nullptr, 10, kCoinColour},
    {"Level", 0, kLabel, 181, 744, 120, 16, true, false, -1, nullptr, 9, kQuietColour},
    {"ImageCash_1", -1, kPic, 110, 92, 91, 35, true, false, -1, "stake_frame"},
    {"ImageCash_2", -1, kPic, 439, 92, 91, 35, true, false, -1, "stake_frame"},
    {"ImageCash_3", -1, kPic, 780, 92, 91, 35, true, false, -1, "stake_frame"},
    {"Cash_other1", -1, kLabel, 110, 130, 91, 18, true, false, -1, nullptr, 10, kAmountColour},
    {"Cash_other2", -1, kLabel, 439, 130, 91, 18, true, false, -1, nullptr, 10, kAmountColour},
    {"Cash_other3", -1, kLabel, 780, 130, 91, 18, true, false, -1, nullptr, 10, kAmountColour},
    // The information panel on the left and the stake display above the keypad.
    {"imgcaichi", -1, kPic, 8, 510, 91, 35, true, false, -1, "caption_pool"},
    {"lblCaiChi", -1, kLabel, 13, 549, 86, 16, true, false, -1, nullptr, 10, kAmountColour},
    {"imgyazhu", -1, kPic, 8, 569, 91, 35, true, false, -1, "caption_stake"},
    {"lblTiaoShu", -1, kLabel, 13, 608, 86, 16, true, false, -1, nullptr, 10, kAmountColour},
    {"imgmax", -1, kPic, 775, 525, 91, 35, true, false, -1, "caption_max"},
    {"lblMax", -1, kLabel, 780, 564, 86, 16, true, false, -1, nullptr, 10, kAmountColour},
    {"Label13", -1, kLabel, 775, 500, 86, 16, true, false, -1, nullptr, 10, kAmountColour},
    {"imgXuanZe", -1, kPic, 880, 425, 91, 35, true, false, -1, "stake_frame"},
    {"lblYZcoin", -1, kLabel, 885, 430, 82, 25, true, false, -1, nullptr, 12, kAmountColour},
    // The table's pictures.
    {"back_kst", 0, kPic, 0, 0, 38, 56, false, false, 400, nullptr},
    {"OK", 0, kPic, 460, 630, 70, 29, false, false, 280, nullptr},
    {"Speak", 0, kPic, 94, 513, 131, 102, false, false, -1, nullptr},
    {"Speak", 1, kPic, 8, 280, 131, 102, false, false, -1, nullptr},
    {"Speak", 2, kPic, 406, 65, 129, 100, false, false, -1, nullptr},
    {"Speak", 3, kPic, 936, 280, 129, 100, false, false, -1, nullptr},
    {"speak2", 0, kPic, 230, 513, 50, 59, false, false, 7, nullptr},
    {"result", 0, kLabel, 490, 530, 140, 24, false, false, -1, nullptr, 14, kResultColour},
    {"imgCoin", 0, kPic, 0, 0, 40, 40, false, false, -1, nullptr},
    // Buttons, keys and the clock.
    {"AnNiu", 0, kPic, 573, 730, 50, 30, true, true, 150, nullptr},
    {"ImgNum", 0, kPic, 880, 580, 40, 30, true, true, 220, nullptr},
    {"Operation", 0, kPic, 814, 615, 60, 30, false, true, 590, nullptr},
    {"imgqieguo", 0, kPic, 420, 610, 66, 38, false, false, 810, nullptr},
    {"imgqieguo", 1, kPic, 490, 610, 66, 38, false, false, 812, nullptr},
    {"Time_Img", -1, kPic, 920, 778, 81, 38, false, true, -1, "time"},
    {"Number", -1, kLabel, 968, 783, 24, 24, false, false, -1, nullptr, 14, kWhite},
    // Messages, chat and the logo.
    {"Sysmsg", 0, kList, 312, 696, 281, 13, true, false, -1, nullptr},
    {"Sysmsg", 1, kList, 312, 709, 281, 13, true, false, -1, nullptr},
    {"Lbchat", -1, kLabel, 594, 695, 25, 33, true, false, -1, nullptr, 9, kWhite},
    {"Chat", -1, kText, 312, 732, 250, 33, true, false, -1, nullptr, 10},
    {"Bird", -1, kPic, 936, 680, 82, 80, true, true, -1, "logo"},
    {"WebBrowser1", -1, kPic, 938, 682, 82, 80, false, false, -1, nullptr},
};

// ---- FitWindow (window pixels) -----------------------------------------------------------------

inline constexpr int kSideFrame = 8;
inline constexpr int kTitleBar = 20;
inline constexpr const char* kFullBackground = "table_green";
inline constexpr const char* kReducedBackground = "table_small";
inline constexpr double kReducedMessageFont = 8;
inline constexpr double kReducedBarWidth = 800;  // fixed
inline constexpr double kReducedBottomBarHeight = 117;
inline constexpr double kReducedTopBarHeight = 96;

// ---- PaintFrame (window pixels) ----------------------------------------------------------------

inline constexpr const char* kSkin = "frame_skin";
// Corner and border sizes of the skin: the title band is 20 high, the borders 8 wide, the
// bottom 8 high; the skin is 46 x 220 and its right column starts at 38.
inline constexpr double kSkinBorder = 8;
inline constexpr double kSkinTitle = 20;
inline constexpr double kSkinRight = 38;
inline constexpr double kSkinBottom = 212;
inline constexpr double kSkinSide = 192;  // height of the side borders in the skin
inline constexpr double kIconLeft = 10.0 / 3;
inline constexpr double kIconTop = 10.0 / 3;
inline constexpr double kIconSize = 16;
inline constexpr double kCloseRightGap = 14.0 / 3;
inline constexpr double kChromeTop = 5.0 / 3;
inline constexpr double kMinimiseGap = 2;
inline constexpr double kDragStripLeft = 58.0 / 3;
inline constexpr double kDragStripExtra = 10.0 / 3;
inline constexpr double kCaptionLeft = 20;

// ---- LayOutSeats (table units) -----------------------------------------------------------------

struct Spot {
    double left, top;
};

inline constexpr Rect kMyPortrait{10, 668, 85, 90};
inline constexpr double kOtherPortraitWidth = 70, kOtherPortraitHeight = 62;
inline constexpr double kOtherPortraitTop = 15;
inline constexpr double kOtherPortraitLefts[] = {7, 350, 693};  // positions 1..3

inline constexpr Spot kSendButton{573, 730};
inline constexpr Spot kFirstRowButton{648, 699};
inline constexpr double kButtonStep = 70;     // left to left along a row
inline constexpr double kButtonRowStep = 32;  // top to top between the rows
inline constexpr double kSendButtonWidth = 50, kRowButtonWidth = 60, kButtonHeight = 30;
inline constexpr int kLockedAtStart = 2;  // start/continue waits for the table
inline constexpr double kReducedSeatFont = 8;

inline constexpr double kKeyWidth = 40, kKeyHeight = 30;
inline constexpr Spot kFirstDigit{880, 545};  // digit 1; digits climb in rows of three
inline constexpr double kKeyColumnStep = 45, kKeyRowStep = 35;
inline constexpr Spot kKeyBottomRow[] = {{880, 580}, {925, 580}, {970, 580}};  // 0, max, reset

inline constexpr double kMyLabelsLeft = 181;
inline constexpr double kMyLabelTops[] = {700, 724, 744};      // Nid, Cash, Level
inline constexpr double kOtherLabelLefts[] = {165, 509, 852};  // positions 1..3
inline constexpr double kOtherLabelTops[] = {15, 40, 64};      // Nid, Cash, Level

inline constexpr Spot kLocation{760, 668};
inline constexpr Rect kPhrase1{640, 659, 57, 13};
inline constexpr Rect kPhrase2{640, 675, 57, 13};
inline constexpr Rect kLocationStrip{632, 654, 394, 39};

inline constexpr Spot kReadyMarks[] = {{460, 630}, {60, 280}, {460, 88}, {900, 280}};
inline constexpr int kWallTiles = 40;
inline constexpr double kStakeFrameLefts[] = {110, 439, 780};  // ImageCash_1..3, Cash_other1..3
inline constexpr double kStakeFrameTop = 92, kStakeLabelTop = 130;

// ---- LayOutPanels (table units) ----------------------------------------------------------------

inline constexpr Rect kClock{920, 668 + 90 + 20, 81, 38};  // below the table, out of sight
inline constexpr Spot kClockDigitsOffset{48, 5};
// The clock while the player stakes, and the banker's keep-or-give-up buttons after a hand.
inline constexpr Spot kStakingClock{660, 585};
inline constexpr Spot kBankChoiceButtons[] = {{700, 520}, {700, 570}};
// The clock during the banker's decision: the middle of the 1024 x 768 table, clear of the
// decision buttons.
inline constexpr Spot kCentreClock{(1024 - 81) / 2.0, (768 - 38) / 2.0};
inline constexpr double kClockDigitsSize = 24;
inline constexpr double kReducedClockDigitsFont = 12;
inline constexpr double kReducedClockDigitsFrom = 668 + 48;  // scaled, plus 2 fixed pixels
inline constexpr double kReducedClockDigitsNudge = 2;

inline constexpr double kStakeButtonTop = 615;
inline constexpr double kStakeButtonLeftFull = 814, kStakeButtonLeftReduced = 805;
inline constexpr double kStakeButtonWidth = 60, kStakeButtonHeight = 30;
inline constexpr double kStakeButtonSpread = 0.1;  // spacing: Operation(0) width x (scale + this)

// Speak(0..3); Speak(2) hangs from the portrait Tou(2) instead.
inline constexpr Spot kBubbles[] = {{94, 513}, {8, 280}, {0, 0}, {936, 280}};
inline constexpr double kOppositeBubbleAt = 0.8;  // Speak(2) at 0.8 of Tou(2)'s size
inline constexpr Spot kBankerMarks[] = {{230, 513}, {20, 280}, {535, 90}, {935, 280}};
inline constexpr Spot kHandLabels[] = {{490, 530}, {184, 350}, {490, 220}, {775, 350}};

inline constexpr double kMessageHeightFull = 13, kMessageTopFull = 696;              // fixed
inline constexpr double kMessageHeightReduced = 13, kMessageHeightReducedExtra = 2;  // (26s+4)/2
inline constexpr double kMessageTopReduced = 696, kMessageTopReducedNudge = -2;
inline constexpr Rect kMessageLine{312, 0, 281, 0};
inline constexpr Rect kChatToggle{594, 695, 25, 33};
inline constexpr Rect kChatBox{312, 732, 250, 33};
inline constexpr Rect kLogo{936, 680, 82, 80};
inline constexpr double kAdvertInset = 2;  // fixed

inline constexpr Spot kStakeFrame{880, 545 - 120};
inline constexpr double kTypedStakeInset = 5;  // fixed
inline constexpr double kStakeFrameStretch = 1.3;
inline constexpr double kTypedStakeShare = 0.9;
inline constexpr Spot kMaxCaptionFull{775, 525}, kMaxCaptionReduced{775, 535};
inline constexpr Spot kDetailsFull{106, 653}, kDetailsReduced{106, 645};
inline constexpr Spot kPoolCaption{8, 510};
inline constexpr double kCaptionLabelIndent = 5, kCaptionLabelGap = 4;
inline constexpr double kTypedDigitsGap = 5;

// ---- The side windows (window pixels) --------------------------------------------------------

struct SideWindowDesign {
    const char* name;
    const char* caption;
    int width, height;
    double opacity;          // 1.0: opaque
    const char* background;  // the design picture behind its controls, stretched to the window
};
inline constexpr SideWindowDesign kSideWindows[] = {
    {"Score", "战绩板", 639, 480, 1.0, "side_score"},
    {"Hero", "英雄榜", 655, 454, 1.0, "side_hero"},
    {"frmMingXi", "", 276, 198, 1.0, "side_details"},
    {"ChuPai", "出牌非法", 300, 49, 1.0, "side_message"},
    {"Information", "", 220, 331, 1.0, "side_card"},
    // The chat's windows stand over the table, see-through where the platform allows it.
    {"Talk", "聊天记录", 320, 180, 200.0 / 255, "side_talk"},
    {"huifu", "快捷回复", 200, 260, 200.0 / 255, "side_replies"},
    {"VosSet", "声音设置", 221, 331, 200.0 / 255.0, "side_settings"},
};
// The background's control: below every other control, and deaf to the mouse, so that a press
// on it still reaches the window (the score board drags by its background).
inline constexpr const char* kSideBackground = "imgBackground";

// One control of a side window; `window` names the window it belongs to.
struct SideElement {
    const char* window;
    DesignElement element;
};
// The side windows lie on the table's green: their labels are light.
inline constexpr std::uint32_t kBoardColour = 0xE0F0FF;
// clang-format off
inline constexpr SideElement kSideDesign[] = {
    {"Score", {"Tou", 0, kPic, 8, 32, 45, 41, true, true, -1, nullptr}},
    {"Score", {"Tou", 1, kPic, 168, 32, 45, 41, true, true, -1, nullptr}},
    {"Score", {"Tou", 2, kPic, 328, 32, 45, 41, true, true, -1, nullptr}},
    {"Score", {"Tou", 3, kPic, 488, 32, 45, 41, true, true, -1, nullptr}},
    {"Score", {"ID", 0, kLabel, 56, 40, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家0"}},
    {"Score", {"ID", 1, kLabel, 216, 40, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家1"}},
    {"Score", {"ID", 2, kLabel, 376, 40, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家2"}},
    {"Score", {"ID", 3, kLabel, 536, 40, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家3"}},
    {"Score", {"State", 0, kList, 8, 88, 145, 326, true, false, -1, nullptr}},
    {"Score", {"State", 1, kList, 168, 88, 145, 326, true, false, -1, nullptr}},
    {"Score", {"State", 2, kList, 328, 88, 145, 326, true, false, -1, nullptr}},
    {"Score", {"State", 3, kList, 488, 88, 145, 326, true, false, -1, nullptr}},
    {"Score", {"State", 4, kList, 8, 424, 145, 50, true, false, -1, nullptr}},
    {"Score", {"State", 5, kList, 168, 424, 145, 50, true, false, -1, nullptr}},
    {"Score", {"State", 6, kList, 328, 424, 145, 50, true, false, -1, nullptr}},
    {"Score", {"State", 7, kList, 490, 424, 145, 50, true, false, -1, nullptr}},
    {"Score", {"Image1", 0, kPic, 592, 8, 25, 25, true, true, -1, "close_normal"}},
    {"Score", {"Image1", 1, kPic, 616, 8, 25, 25, true, true, -1, "close_normal"}},
    {"Hero", {"Label1", -1, kLabel, 48, 32, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "局 数"}},
    {"Hero", {"Num", -1, kList, 8, 72, 121, 310, true, false, -1, nullptr}},
    {"Hero", {"Tou", 0, kPic, 136, 24, 41, 41, true, true, -1, nullptr}},
    {"Hero", {"Tou", 1, kPic, 264, 24, 41, 41, true, true, -1, nullptr}},
    {"Hero", {"Tou", 2, kPic, 392, 24, 41, 41, true, true, -1, nullptr}},
    {"Hero", {"Tou", 3, kPic, 528, 24, 41, 41, true, true, -1, nullptr}},
    {"Hero", {"ID", 0, kLabel, 176, 32, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家0"}},
    {"Hero", {"ID", 1, kLabel, 304, 32, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家1"}},
    {"Hero", {"ID", 2, kLabel, 432, 32, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家2"}},
    {"Hero", {"ID", 3, kLabel, 568, 32, 38, 14, true, false, -1, nullptr, 9, kBoardColour, "玩家3"}},
    {"Hero", {"Grade", 0, kList, 136, 72, 121, 310, true, false, -1, nullptr}},
    {"Hero", {"Grade", 1, kList, 264, 72, 121, 310, true, false, -1, nullptr}},
    {"Hero", {"Grade", 2, kList, 392, 72, 129, 310, true, false, -1, nullptr}},
    {"Hero", {"Grade", 3, kList, 528, 72, 121, 310, true, false, -1, nullptr}},
    {"Hero", {"Label2", -1, kLabel, 32, 408, 97, 25, true, false, -1, nullptr, 9, kBoardColour, "输赢总分："}},
    {"Hero", {"sunScore", 0, kLabel, 144, 408, 113, 25, true, false, -1, nullptr, 9, kBoardColour}},
    {"Hero", {"sunScore", 1, kLabel, 272, 408, 113, 25, true, false, -1, nullptr, 9, kBoardColour}},
    {"Hero", {"sunScore", 2, kLabel, 400, 408, 113, 25, true, false, -1, nullptr, 9, kBoardColour}},
    {"Hero", {"sunScore", 3, kLabel, 536, 408, 113, 25, true, false, -1, nullptr, 9, kBoardColour}},
    {"Hero", {"Image1", 0, kPic, 600, 8, 25, 17, true, true, -1, "close_normal"}},
    {"Hero", {"Image1", 1, kPic, 624, 8, 25, 17, true, true, -1, "close_normal"}},
    {"frmMingXi", {"labName", 0, kLabel, 24, 64, 89, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labName", 1, kLabel, 24, 96, 89, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labName", 2, kLabel, 24, 128, 89, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labName", 3, kLabel, 24, 160, 89, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labCoin", 0, kLabel, 160, 64, 97, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labCoin", 1, kLabel, 160, 96, 97, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labCoin", 2, kLabel, 160, 128, 97, 17, true, false, -1, nullptr, 9, kBoardColour}},
    {"frmMingXi", {"labCoin", 3, kLabel, 160, 160, 97, 17, true, false, -1, nullptr, 9, kBoardColour}},
    // The chat history: one list, and the close control in the title band.
    {"Talk", {"Text1", -1, kList, 10, 33, 300, 140, true, false, -1, nullptr, 9, kBoardColour}},
    {"Talk", {"Label1", -1, kPic, 294, 5, 18, 18, true, false, -1, "side_close"}},
    // The quick replies: the phrase list and the voice list share a place, one shown at a time.
    {"huifu", {"List1", -1, kList, 10, 33, 180, 220, true, false, -1, nullptr, 9, kBoardColour}},
    {"huifu", {"List2", -1, kList, 10, 33, 180, 220, false, false, -1, nullptr, 9, kBoardColour}},
    {"huifu", {"Label1", -1, kPic, 174, 5, 18, 18, true, false, -1, "side_close"}},
    {"ChuPai", {"Label2", -1, kLabel, 40, 12, 219, 43, true, false, -1, nullptr, 10, kBoardColour, "请点击数字键盘按钮加注！"}},
    // The close control: a small round picture at the right end of the message.
    {"ChuPai", {"Label1", -1, kPic, 272, 19, 18, 18, true, false, -1, "side_close"}},
    // The player card: captions Label1..Label9 and values Inf(0..8), one row every 32 pixels.
    {"Information", {"Label1", -1, kLabel, 22, 40, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "玩家昵称"}},
    {"Information", {"Label2", -1, kLabel, 24, 72, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "性    别"}},
    {"Information", {"Label3", -1, kLabel, 24, 104, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "所 在 地"}},
    {"Information", {"Label4", -1, kLabel, 24, 136, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "积    分"}},
    {"Information", {"Label5", -1, kLabel, 24, 168, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "信 用 度"}},
    {"Information", {"Label6", -1, kLabel, 24, 200, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "登录次数"}},
    {"Information", {"Label7", -1, kLabel, 24, 232, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "掉线次数"}},
    {"Information", {"Label8", -1, kLabel, 24, 264, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "胜场次数"}},
    {"Information", {"Label9", -1, kLabel, 24, 296, 96, 15, true, false, -1, nullptr, 9, kBoardColour, "败场次数"}},
    {"Information", {"Inf", 0, kLabel, 128, 40, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 1, kLabel, 128, 72, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 2, kLabel, 128, 104, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 3, kLabel, 128, 136, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 4, kLabel, 128, 168, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 5, kLabel, 128, 200, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 6, kLabel, 128, 232, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 7, kLabel, 128, 264, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    {"Information", {"Inf", 8, kLabel, 128, 296, 68, 15, true, false, -1, nullptr, 9, kBoardColour}},
    // The sound settings: the caption of each toggle, one every 56 pixels; the toggles and OK
    // and Cancel are placed when the window is loaded.
    {"VosSet", {"Image1", 0, kPic, 16, 40, 91, 35, true, false, -1, "settings_music"}},
    {"VosSet", {"Image1", 1, kPic, 16, 96, 91, 35, true, false, -1, "settings_system"}},
    {"VosSet", {"Image1", 2, kPic, 16, 152, 91, 35, true, false, -1, "settings_effects"}},
    {"VosSet", {"Image1", 3, kPic, 16, 208, 91, 35, true, false, -1, "settings_table"}},
    {"VosSet", {"Command1", 0, kPic, 0, 0, 0, 0, true, true, -1, nullptr}},
    {"VosSet", {"Command1", 1, kPic, 0, 0, 0, 0, true, true, -1, nullptr}},
};
// clang-format on

}  // namespace kestra::ui::layout
