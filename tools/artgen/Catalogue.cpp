/*
 * Holds the size of every sprite id and the list of window-design pictures. The id map is built on
 * the first call by expanding each constant range, both ends included, and is kept as a
 * function-local static. Later calls get the same map by reference, and C++ makes that first build
 * happen only once, even across threads. The design list is a static too, kept in a fixed order.
 * Ids outside every range are not in the map at all.
 */
#include "Catalogue.h"

namespace artgen {
namespace {

// first and last are both included. The ids between them all share one size.
struct Range {
    int first;
    int last;
    QSize size;
};

// Id ranges with one size each; the few ids whose size differs from their
// neighbours are listed as ranges of one.
constexpr Range kRanges[] = {
    {1, 2, {131, 102}},     {3, 3, {129, 100}},                            // lose bubble
    {4, 5, {131, 102}},     {6, 6, {129, 100}},                            // win bubble
    {7, 7, {50, 59}},                                                      // banker's mark
    {150, 151, {48, 30}},   {152, 169, {55, 31}},                          // large button row
    {170, 173, {70, 29}},                                                  // dialog buttons
    {174, 177, {64, 26}},                                                  // settings toggles
    {210, 213, {40, 30}},   {220, 239, {40, 30}},                          // keypad
    {240, 240, {85, 90}},   {241, 241, {87, 92}},   {242, 259, {85, 90}},  // portraits
    {280, 282, {70, 29}},                                                  // ready marks
    {283, 300, {43, 24}},                                                  // small button row
    {400, 400, {38, 56}},   {401, 401, {50, 44}},   {402, 402, {33, 37}},
    {403, 403, {50, 44}},   {410, 419, {50, 58}},   {420, 429, {59, 46}},
    {430, 439, {34, 37}},   {440, 449, {59, 46}},   {506, 509, {57, 13}},    // quick-phrase buttons
    {520, 520, {60, 30}},   {522, 522, {60, 30}},                            // take the bank
    {590, 590, {60, 30}},   {592, 592, {60, 30}},                            // confirm
    {601, 620, {40, 40}},   {621, 640, {31, 31}},                            // 5
    {641, 660, {40, 40}},   {661, 680, {31, 31}},                            // 10
    {681, 700, {40, 40}},   {701, 720, {31, 31}},                            // 20
    {721, 740, {40, 40}},   {741, 760, {31, 31}},                            // 50
    {761, 780, {40, 40}},   {781, 800, {31, 31}},                            // 100
    {803, 803, {40, 40}},   {804, 804, {31, 31}},                            // 1
    {805, 805, {40, 40}},   {806, 806, {31, 31}},                            // 500
    {810, 813, {66, 38}},                                                    // banker's decision
    {814, 814, {131, 102}}, {815, 815, {129, 100}}, {816, 816, {131, 102}},  // give-up bubble
};

}  // namespace

const std::map<int, QSize>& spriteCatalogue() {
    // The lambda runs once, when the static is first initialised. The range {152,169,{55,31}}, for
    // example, adds 18 entries.
    static const std::map<int, QSize> catalogue = [] {
        std::map<int, QSize> ids;
        for (const Range& r : kRanges)
            for (int id = r.first; id <= r.last; ++id) ids.emplace(id, r.size);
        return ids;
    }();
    return catalogue;
}

// Each entry is a file name below the design directory, its size in pixels and a one-line
// description. The vector's order is the order used for listing.
const std::vector<DesignEntry>& designCatalogue() {
    static const std::vector<DesignEntry> entries = {
        {"table_green.png", {1024, 768}, "green table surface (Pic1 at full size, pic3)"},
        {"table_blue.png",
         {1024, 768},
         "blue table surface (pic4, offered by the settings window)"},
        {"table_small.png", {800, 600}, "green table surface of the reduced table (Pic2)"},
        {"bar_top.png", {1024, 90}, "top bar behind the three other seats (imgDinglan)"},
        {"bar_bottom.png", {1024, 117}, "bottom bar behind the local seat and controls (imgDilan)"},
        {"caption_stake.png", {91, 35}, "caption 本次押注, this stake (imgyazhu)"},
        {"caption_pool.png", {91, 35}, "caption 彩池金币, pool coins (imgcaichi)"},
        {"caption_max.png", {91, 35}, "caption 最大押注, max stake (imgmax)"},
        {"caption_details.png", {91, 35}, "caption 本局明细, game details (imgMingxi)"},
        {"stake_frame.png", {91, 35}, "empty frame behind the typed stake (imgXuanZe)"},
        {"time.png", {81, 38}, "countdown clock with a well for its digits (Time_Img)"},
        {"logo.png", {82, 80}, "the game's emblem (Bird)"},
        {"location.png",
         {394, 39},
         "strip under the quick-phrase buttons and location text (imgLocation)"},
        {"frame_skin.png", {46, 220}, "window frame skin, cut into eight slices (Skin)"},
        {"close_normal.png", {16, 16}, "close button, normal (ImgClose(1))"},
        {"close_lit.png", {16, 16}, "close button, highlighted (ImgClose(2))"},
        {"close_pressed.png", {16, 16}, "close button, pressed (ImgClose(3))"},
        {"minimise_normal.png", {16, 16}, "minimise button, normal (ImgMin(1))"},
        {"minimise_lit.png", {16, 16}, "minimise button, highlighted (ImgMin(2))"},
        {"minimise_pressed.png", {16, 16}, "minimise button, pressed (ImgMin(3))"},
        {"icon.png", {32, 32}, "window icon (ImgIcon)"},
        {"side_score.png", {640, 480}, "score board background, caption 战绩板 (Score)"},
        {"side_hero.png", {655, 454}, "leaderboard background, caption 英雄榜 (Hero)"},
        {"side_details.png", {275, 198}, "round details background, caption 本局明细 (frmMingXi)"},
        {"side_card.png", {220, 330}, "player card background, caption 玩家信息 (Information)"},
        {"side_message.png",
         {300, 50},
         "message window background with the seal 出牌非法 (ChuPai)"},
        {"side_talk.png", {320, 180}, "chat history background, caption 聊天记录 (Talk)"},
        {"side_replies.png", {200, 260}, "quick replies background, caption 快捷回复 (huifu)"},
        {"side_settings.png", {220, 330}, "settings window background, caption 游戏设置 (VosSet)"},
        {"side_close.png", {18, 18}, "round close button of ChuPai, Talk and huifu"},
        {"settings_music.png", {91, 35}, "settings caption 背景音乐, background music (Image1(0))"},
        {"settings_system.png", {91, 35}, "settings caption 系统音效, system sounds (Image1(1))"},
        {"settings_effects.png", {91, 35}, "settings caption 游戏音效, effect sounds (Image1(2))"},
        {"settings_table.png", {91, 35}, "settings caption 牌桌底色, table colour (Image1(3))"},
    };
    // The reference stays valid until the program ends, because the vector is a static.
    return entries;
}

}  // namespace artgen
