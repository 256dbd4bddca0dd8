/*
 * Finds or builds the side windows. The first lookup of a name creates the window, applies its
 * design's caption, opacity and size, centres it on the table window, and adds a stretched,
 * disabled background and the design's elements. ShowMessage reuses that path to fill, centre and
 * raise ChuPai. HideMessage hides ChuPai only when it already exists, so it never creates it.
 */
#include "ui/SideWindows.h"

#include "ui/LayoutValues.h"
#include "ui/TableDesign.h"

namespace kestra::ui {

namespace {

namespace lv = layout;

// A linear search of the design table. A name with no design gets no caption, size or background,
// but still gets any elements listed for it.
const lv::SideWindowDesign* DesignOf(const QString& name) {
    for (const lv::SideWindowDesign& d : lv::kSideWindows)
        if (name == QLatin1String(d.name)) return &d;
    return nullptr;
}

// Centres the window on the table window, keeping its size.
void CentreOnTable(Scene& scene, Window& w) {
    // Integer division: an 800x600 table window at (100,50) and a 300x200 window give left
    // 100+250=350 and top 50+200=250.
    const WindowGeometry& main = scene.main().geometry();
    const WindowGeometry& own = w.geometry();
    w.SetGeometry({main.left + (main.width - own.width) / 2,
                   main.top + (main.height - own.height) / 2, own.width, own.height});
}

}  // namespace

Window& SideWindow(Scene& scene, const QString& name) {
    // An existing window is returned untouched, so the design is applied only when the window is
    // created.
    if (Window* w = scene.FindWindow(name)) return *w;
    Window& w = scene.AddWindow(name);
    if (const lv::SideWindowDesign* design = DesignOf(name)) {
        w.SetCaption(QString::fromUtf8(design->caption));
        w.SetOpacity(design->opacity);
        w.SetGeometry({0, 0, design->width, design->height});
        // Centring reads the size just set, so it must follow SetGeometry.
        CentreOnTable(scene, w);
        if (design->background) {
            Control& back = w.Add(QLatin1String(lv::kSideBackground), -1, ControlKind::Picture);
            back.SetGeometry(0, 0, design->width, design->height);
            back.SetStretch(true);
            back.SetPicture(QString::fromLatin1(design->background));
            back.SetEnabled(false);
            back.SetVisible(true);
            // The background is raised before the design elements. Each of them is brought to
            // front as it is created, so they all stand above it.
            back.BringToFront();
        }
    }
    for (const lv::SideElement& e : lv::kSideDesign)
        if (name == QLatin1String(e.window)) CreateDesignElement(w, e.element, false);
    return w;
}

void ShowMessage(Scene& scene, const QString& text) {
    Window& w = SideWindow(scene, QStringLiteral("ChuPai"));
    w.At("Label2").SetCaption(text);
    // The window is centred again on every show, so it follows the table window's current position
    // rather than the one it had at creation.
    CentreOnTable(scene, w);
    w.SetTopMost(true);
    w.SetVisible(true);
    // Label2 is raised first, then Label1, which ends on top. At expects both to exist in the
    // ChuPai design.
    w.At("Label2").BringToFront();
    w.At("Label1").BringToFront();
}

void HideMessage(Scene& scene) {
    if (Window* w = scene.FindWindow(QStringLiteral("ChuPai"))) w->SetVisible(false);
}

}  // namespace kestra::ui
