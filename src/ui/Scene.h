#pragma once
// What the player sees, as data: windows and their controls. Game code changes the Scene and
// never paints; a view paints it and reports input back by control name.

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestra::ui {

enum class ControlKind { Picture, Label, List, TextBox, Button };
enum class WindowState { Normal, Minimized };
// The mouse cursor a control asks for while the mouse is over it.
enum class Cursor { Default, Arrow, Move };

class Scene;
class Window;

// Colours are stored as the game writes them: 0x00BBGGRR (255 is red, 65280 green).
inline constexpr std::uint32_t kRed = 255;
inline constexpr std::uint32_t kGreen = 65280;
inline constexpr std::uint32_t kBlack = 0;

class Control {
public:
    Control(Scene* scene, QString name, int index, ControlKind kind, Window* owner = nullptr)
        : scene_(scene), owner_(owner), name_(std::move(name)), index_(index), kind_(kind) {}

    const QString& name() const { return name_; }
    int index() const { return index_; }
    ControlKind kind() const { return kind_; }
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    bool stretch() const { return stretch_; }
    int sprite() const { return sprite_; }
    // A picture of the window design (table backgrounds, bars, captions, frame skin) by name;
    // shown when no sprite is set.
    const QString& picture() const { return picture_; }
    // Chrome of the window itself: placed in window pixels and lying beneath the surface Pic1,
    // rather than in table units on the surface.
    bool onWindow() const { return onWindow_; }
    Cursor cursor() const { return cursor_; }
    // A label's caption, or the text of a text box.
    const QString& caption() const { return caption_; }
    // Where a text box's caret stands: the number of characters before it.
    int caret() const { return caret_; }
    std::uint32_t colour() const { return colour_; }
    double fontSize() const { return fontSize_; }
    int z() const { return z_; }
    const QStringList& lines() const { return lines_; }
    int selected() const { return selected_; }
    // The first visible line of a list.
    int topLine() const { return topLine_; }

    void SetGeometry(double left, double top, double width, double height);
    void Move(double left, double top);
    void Resize(double width, double height);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetStretch(bool stretch);
    // Sprite id; -1 shows no picture.
    void SetSprite(int id);
    void SetPicture(const QString& name);
    void SetOnWindow(bool onWindow);
    void SetCursor(Cursor cursor);
    // Gives this control the look of another (kind stays): geometry, stretch, pictures,
    // caption, colour, font size. Used when an array element is created from element 0.
    void CopyLookOf(const Control& other);
    void SetCaption(const QString& caption);
    void SetCaret(int position);
    void SetColour(std::uint32_t colour);
    void SetFontSize(double points);
    // Above every other control of its window; a control already there stays as it is.
    void BringToFront();
    void ClearLines();
    void AddLine(const QString& line);
    void SetSelected(int index);
    void SetTopLine(int index);

private:
    friend class Window;
    // Takes the next z order, on top of everything.
    void Raise();
    // Sets a field that the view shows; a value that really changes is recorded.
    template <typename T>
    void Assign(T& field, const T& value);
    // About to change: the window records the control as it still is.
    void Changing();

    Scene* scene_;
    Window* owner_;
    QString name_;
    int index_;
    ControlKind kind_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool stretch_ = false;
    int sprite_ = -1;
    QString picture_;
    bool onWindow_ = false;
    Cursor cursor_ = Cursor::Default;
    QString caption_;
    int caret_ = 0;
    std::uint32_t colour_ = kBlack;
    double fontSize_ = 9;
    int z_ = 0;
    QStringList lines_;
    int selected_ = -1;
    int topLine_ = 0;
    // In its window's change records since the view last took them (bookkeeping of the
    // records, not part of what the control shows).
    mutable bool recorded_ = false;
};

// A control that changed since the view last took its window's changes.
struct ControlChange {
    // The control as it is now; null once it was removed.
    const Control* now = nullptr;
    // The control as it was before the first of those changes (where it stood, its picture,
    // its text): the view repaints where it was as well as where it is. None for a control
    // created since.
    std::optional<Control> before;
};

// What changed on a window since the view last took its changes.
struct WindowChanges {
    // Something of the window itself changed: its settings are applied again.
    bool window = false;
    // Everything is repainted: the window's painted state changed (size, frame, state...), or
    // too many controls changed for a list of them to be worth keeping.
    bool whole = false;
    std::vector<ControlChange> controls;

    bool any() const { return window || whole || !controls.empty(); }
    void Clear() {
        window = whole = false;
        controls.clear();
    }
};

struct WindowGeometry {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// One piece of a window's painted frame: a part of the skin picture drawn (stretched) onto
// the window, both in pixels.
struct FrameSlice {
    Rect destination;
    Rect source;
    bool operator==(const FrameSlice&) const = default;
};

// Controls are found by name and index without building a string: every received frame looks
// several of them up.
struct ControlKey {
    QString name;
    int index = -1;
};
struct ControlKeyView {
    QAnyStringView name;
    int index = -1;
};
struct ControlKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        const int byName = QAnyStringView::compare(a.name, b.name);
        return byName < 0 || (byName == 0 && a.index < b.index);
    }
};
using ControlMap = std::map<ControlKey, std::unique_ptr<Control>, ControlKeyLess>;

class Window {
public:
    Window(Scene* scene, QString name) : scene_(scene), name_(std::move(name)) {}

    const QString& name() const { return name_; }
    const QString& caption() const { return caption_; }
    bool visible() const { return visible_; }
    WindowState state() const { return state_; }
    const WindowGeometry& geometry() const { return geometry_; }
    double opacity() const { return opacity_; }
    bool topMost() const { return topMost_; }
    // Counts requests to bring the window to the front without keeping it top-most.
    int raiseRequests() const { return raiseRequests_; }
    // The frame painted around the window from a skin picture; empty when none is painted.
    const QString& frameSkin() const { return frameSkin_; }
    const std::vector<FrameSlice>& frame() const { return frame_; }
    // The control that should hold the keyboard focus (a text box), and how many times it was
    // asked for: each request is carried out once, as the window shows.
    const QString& focusName() const { return focusName_; }
    int focusIndex() const { return focusIndex_; }
    int focusRequests() const { return focusRequests_; }
    // Counts requests to let the user drag the window with the window system's own move.
    int moveRequests() const { return moveRequests_; }

    void SetCaption(const QString& caption);
    void SetVisible(bool visible);
    void SetState(WindowState state);
    void SetGeometry(const WindowGeometry& geometry);
    void SetOpacity(double opacity);
    void SetTopMost(bool topMost);
    void RaiseOnce();
    void RequestFocus(const QString& control, int index = -1);
    void SetFrame(const QString& skin, std::vector<FrameSlice> slices);
    void StartSystemMove();

    // The control named name (index -1 for a single control, k for element k of an array),
    // created with the given kind when it does not exist yet. Only the window designs and the
    // code that adds controls at run time (array elements, coins) create controls.
    Control& Add(QAnyStringView name, int index, ControlKind kind);
    // The control the window already has. A name the window does not have is a programming
    // error: debug builds stop on it; release builds hand back a detached, empty control, so the
    // access changes nothing and no stray control appears.
    Control& At(QAnyStringView name, int index = -1);
    Control* Find(QAnyStringView name, int index = -1);
    const Control* Find(QAnyStringView name, int index = -1) const;
    // Brings the controls to the front in the order given (the last ends on top); when they
    // already stand on top in that order, nothing changes.
    void BringToFrontInOrder(Control* const* controls, std::size_t count);
    // True when `c` stands above every other control of the window (alone on top). Known
    // without looking at the others, but after the control on top was removed.
    bool AloneOnTop(const Control& c) const;
    // Unloads a control (a coin created at run time): references to it end here. False when
    // there is no such control.
    bool Remove(QAnyStringView name, int index);
    // Controls in key order ("AnNiu[2]" after "AnNiu[10]" is fine: the order is only stable).
    const ControlMap& controls() const { return controls_; }
    // Takes every value of `other` (a window of the same name): its state, its pending changes,
    // and its controls, those it lacks removed. A control both have keeps its address.
    void CopyFrom(const Window& other);

    static QString Key(const QString& name, int index);

    // The changes not yet taken by a view.
    const WindowChanges& changes() const { return changes_; }
    // Hands the pending changes to a view and starts afresh. `into` is swapped in, emptied, so
    // that the storage of both lists is kept and a steady flow of changes allocates nothing.
    void TakeChanges(WindowChanges& into);
    void ClearChanges();

private:
    friend class Control;
    // A change of the window itself; `repaint` when it changes what is painted.
    template <typename T>
    void Assign(T& field, const T& value, bool repaint);
    void WindowChanged(bool repaint);
    // Records a control about to change, or just `created`.
    void Record(Control& c, bool created);
    void RecordRemoval(std::unique_ptr<Control> removed);
    void UnmarkRecorded();
    // Keeps `top_` up to date as controls come, rise and go.
    void Added(Control& c);
    void Raised(Control& c) {
        top_ = &c;
        topStale_ = false;
    }
    void Removing(const Control& c);

    Scene* scene_;
    QString name_;
    QString caption_;
    bool visible_ = false;
    WindowState state_ = WindowState::Normal;
    WindowGeometry geometry_;
    double opacity_ = 1.0;
    bool topMost_ = false;
    int raiseRequests_ = 0;
    QString focusName_;
    int focusIndex_ = -1;
    int focusRequests_ = 0;
    QString frameSkin_;
    std::vector<FrameSlice> frame_;
    int moveRequests_ = 0;
    ControlMap controls_;
    // The control that stands above all others, or null when none does (the window is empty,
    // or controls never raised share the bottom). A raise takes the Scene's next z order, above
    // every other, so the control raised last is on top until it goes; then `topStale_` says
    // that the next question looks through the controls once.
    mutable const Control* top_ = nullptr;
    mutable bool topStale_ = false;
    std::unique_ptr<Control> detached_;
    WindowChanges changes_;
};

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Window& AddWindow(const QString& name);
    Window* FindWindow(const QString& name);
    // The table window and its surface.
    Window& main() { return *main_; }
    const std::map<QString, std::unique_ptr<Window>>& windows() const { return windows_; }

    // Called once when the Scene goes from clean to changed, so a view can schedule a paint.
    // What changed is recorded per window (Window::changes).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void MarkChanged();
    bool changed() const { return changed_; }
    // Back to clean, every window's change records dropped.
    void ClearChanged();
    int NextZ() { return ++zCounter_; }
    // Makes this Scene equal to `other`: windows missing from it go, the others take its
    // values, change records included. Controls both have keep their addresses (parts of the
    // table keep pointers to them). Lets a harness put one client back to an earlier state
    // between runs.
    void CopyFrom(const Scene& other);

private:
    std::map<QString, std::unique_ptr<Window>> windows_;
    Window* main_ = nullptr;
    std::function<void()> listener_;
    bool changed_ = false;
    int zCounter_ = 0;
};

}  // namespace kestra::ui
