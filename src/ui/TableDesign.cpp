/*
 * Creates table controls from the static design tables and adds array elements as copies of
 * element 0. Every created control is brought to front as it is made, so creation order sets the
 * stacking: chrome first, the table design above it, and later elements above those.
 */
#include "ui/TableDesign.h"

#include "ui/LayoutValues.h"

namespace kestra::ui {

Control& CreateDesignElement(Window& window, const layout::DesignElement& d, bool onWindow) {
    // Add returns a control that already exists, so a second run resets its look instead of
    // duplicating it.
    Control& c = window.Add(QString::fromLatin1(d.name), d.index, d.kind);
    c.SetGeometry(d.left, d.top, d.width, d.height);
    c.SetVisible(d.visible);
    c.SetStretch(d.stretch);
    c.SetSprite(d.sprite);
    // A null design picture becomes an empty name.
    c.SetPicture(d.picture ? QString::fromLatin1(d.picture) : QString());
    c.SetFontSize(d.fontSize);
    c.SetColour(d.colour);
    c.SetCaption(QString::fromUtf8(d.caption));
    c.SetOnWindow(onWindow);
    c.BringToFront();
    return c;
}

void CreateTableDesign(Window& main) {
    // Chrome is created first and flagged onWindow, so it is placed in window pixels and stacked
    // below every table element.
    for (const layout::DesignElement& d : layout::kChromeDesign) CreateDesignElement(main, d, true);
    for (const layout::DesignElement& d : layout::kTableDesign) CreateDesignElement(main, d, false);
}

Control& CreateElement(Window& main, const QString& name, int k) {
    // Element 0 must exist. If element k already exists, Add returns it and it takes element 0's
    // look.
    const Control& first = main.At(name, 0);
    Control& made = main.Add(name, k, first.kind());
    made.CopyLookOf(first);
    made.SetVisible(false);
    made.BringToFront();
    return made;
}

}  // namespace kestra::ui
