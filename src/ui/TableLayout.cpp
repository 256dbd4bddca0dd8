#include "ui/TableLayout.h"

#include "ui/SetSprite.h"

namespace kestra::ui {

namespace {

struct Placement {
    const char* name;
    int index;
    ControlKind kind;
    double left, top, width, height;
    bool visible;
};

// The seats, labels and lines every table shows.
constexpr Placement kPlacements[] = {
    {"Tou", 0, ControlKind::Picture, 10, 668, 85, 90, true},
    {"Tou", 1, ControlKind::Picture, 7, 15, 70, 62, true},
    {"Tou", 2, ControlKind::Picture, 350, 15, 70, 62, true},
    {"Tou", 3, ControlKind::Picture, 693, 15, 70, 62, true},
    {"Nid", 0, ControlKind::Label, 181, 700, 140, 18, true},
    {"Cash", 0, ControlKind::Label, 181, 724, 140, 18, true},
    {"Level", 0, ControlKind::Label, 181, 744, 140, 18, true},
    {"Nid", 1, ControlKind::Label, 165, 15, 160, 18, true},
    {"Cash", 1, ControlKind::Label, 165, 40, 160, 18, true},
    {"Level", 1, ControlKind::Label, 165, 64, 160, 18, true},
    {"Nid", 2, ControlKind::Label, 509, 15, 160, 18, true},
    {"Cash", 2, ControlKind::Label, 509, 40, 160, 18, true},
    {"Level", 2, ControlKind::Label, 509, 64, 160, 18, true},
    {"Nid", 3, ControlKind::Label, 852, 15, 160, 18, true},
    {"Cash", 3, ControlKind::Label, 852, 40, 160, 18, true},
    {"Level", 3, ControlKind::Label, 852, 64, 160, 18, true},
    {"OK", 0, ControlKind::Picture, 460, 630, 70, 29, false},
    {"OK", 1, ControlKind::Picture, 60, 280, 70, 29, false},
    {"OK", 2, ControlKind::Picture, 460, 88, 70, 29, false},
    {"OK", 3, ControlKind::Picture, 900, 280, 70, 29, false},
    {"Location", -1, ControlKind::Label, 760, 668, 260, 20, true},
    {"imgword1", -1, ControlKind::Picture, 640, 659, 57, 13, true},
    {"imgword2", -1, ControlKind::Picture, 640, 675, 57, 13, true},
    {"Sysmsg", 0, ControlKind::List, 312, 696, 281, 13, true},
    {"Sysmsg", 1, ControlKind::List, 312, 709, 281, 13, true},
    {"Lbchat", -1, ControlKind::Label, 594, 695, 25, 33, true},
    {"Chat", -1, ControlKind::TextBox, 312, 732, 250, 33, true},
    {"Time_Img", -1, ControlKind::Picture, 920, 778, 81, 38, false},
    {"Number", -1, ControlKind::Label, 968, 783, 24, 24, false},
};

// Send alone on the left, then two rows of four.
void PlaceButtons(Window& main, const TableFit& fit, const SpriteTables& sprites,
                  const platform::SpriteStore& store) {
    for (int k = 0; k <= 8; ++k) {
        double left = 573, top = 730;
        if (k >= 1) {
            const int column = (k - 1) % 4, row = (k - 1) / 4;
            left = 648 + 70 * column;
            top = 699 + 32 * row;
        }
        Control& button = main.Add("AnNiu", k, ControlKind::Picture);
        PlaceScaled(button, fit, left, top, k == 0 ? 50 : 60, 30);
        button.SetVisible(true);
        button.SetStretch(true);
        SetSprite(button, sprites.ButtonNormal(k), store);
        button.BringToFront();
    }
}

}  // namespace

void PlaceScaled(Control& c, const TableFit& fit, double left, double top, double width,
                 double height) {
    c.SetGeometry(left * fit.scale, top * fit.scale, width * fit.scale, height * fit.scale);
}

void LayOutTable(Window& main, const TableFit& fit, const SpriteTables& sprites,
                 const platform::SpriteStore& store) {
    for (const Placement& p : kPlacements) {
        Control& c = main.Add(p.name, p.index, p.kind);
        PlaceScaled(c, fit, p.left, p.top, p.width, p.height);
        c.SetVisible(p.visible);
    }
    PlaceButtons(main, fit, sprites, store);
    main.At("Number").SetFontSize(fit.fullSize() ? 14 : 12);
}

}  // namespace kestra::ui
