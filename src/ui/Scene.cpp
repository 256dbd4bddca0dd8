#include "ui/Scene.h"

#include <algorithm>
#include <limits>

namespace kestra::ui {

namespace {

// Beyond this many changed controls a window is repainted whole: a list that long costs more to
// keep and to turn into a region than the paint it would save.
constexpr std::size_t kMostRecords = 64;

}  // namespace

// Every setter of a control or a window: a value that really changes marks the Scene changed
// and records what changed, so that a view repaints once per batch, only there, and never for
// nothing.
template <typename T>
void Control::Assign(T& field, const T& value) {
    if (field == value) return;
    Changing();
    field = value;
}

void Control::Changing() {
    if (owner_)
        owner_->Record(*this, false);
    else
        scene_->MarkChanged();
}

void Control::SetGeometry(double left, double top, double width, double height) {
    Assign(left_, left);
    Assign(top_, top);
    Assign(width_, width);
    Assign(height_, height);
}
void Control::Move(double left, double top) {
    Assign(left_, left);
    Assign(top_, top);
}
void Control::Resize(double width, double height) {
    Assign(width_, width);
    Assign(height_, height);
}
void Control::SetVisible(bool visible) {
    Assign(visible_, visible);
}
void Control::SetEnabled(bool enabled) {
    Assign(enabled_, enabled);
}
void Control::SetStretch(bool stretch) {
    Assign(stretch_, stretch);
}
void Control::SetSprite(int id) {
    Assign(sprite_, id);
}
void Control::SetPicture(const QString& name) {
    Assign(picture_, name);
}
void Control::SetOnWindow(bool onWindow) {
    Assign(onWindow_, onWindow);
}
void Control::SetCursor(Cursor cursor) {
    Assign(cursor_, cursor);
}
void Control::CopyLookOf(const Control& other) {
    SetGeometry(other.left_, other.top_, other.width_, other.height_);
    SetStretch(other.stretch_);
    SetSprite(other.sprite_);
    SetPicture(other.picture_);
    SetOnWindow(other.onWindow_);
    SetCursor(other.cursor_);
    SetCaption(other.caption_);
    SetColour(other.colour_);
    SetFontSize(other.fontSize_);
}
void Control::SetCaption(const QString& caption) {
    Assign(caption_, caption);
}
void Control::SetCaret(int position) {
    Assign(caret_, position);
}
void Control::SetColour(std::uint32_t colour) {
    Assign(colour_, colour);
}
void Control::SetFontSize(double points) {
    Assign(fontSize_, points);
}
void Control::BringToFront() {
    if (owner_ && owner_->AloneOnTop(*this)) return;
    Raise();
}
void Control::Raise() {
    Assign(z_, scene_->NextZ());
    if (owner_) owner_->Raised(*this);
}
void Control::ClearLines() {
    if (lines_.isEmpty() && selected_ == -1 && topLine_ == 0) return;
    Changing();
    lines_.clear();
    selected_ = -1;
    topLine_ = 0;
}
void Control::AddLine(const QString& line) {
    Changing();
    lines_.append(line);
}
void Control::SetSelected(int index) {
    Assign(selected_, index);
}
void Control::SetTopLine(int index) {
    Assign(topLine_, index);
}

template <typename T>
void Window::Assign(T& field, const T& value, bool repaint) {
    if (field == value) return;
    field = value;
    WindowChanged(repaint);
}

void Window::WindowChanged(bool repaint) {
    changes_.window = true;
    if (repaint && !changes_.whole) {
        // The whole window is repainted: single controls need no records any more.
        ClearChanges();
        changes_.window = true;
        changes_.whole = true;
    }
    scene_->MarkChanged();
}

void Window::Record(Control& c, bool created) {
    scene_->MarkChanged();
    if (changes_.whole || c.recorded_) return;
    if (changes_.controls.size() >= kMostRecords) {
        WindowChanged(true);
        return;
    }
    changes_.controls.push_back(
        {&c, created ? std::optional<Control>() : std::optional<Control>(c)});
    c.recorded_ = true;
}

void Window::RecordRemoval(std::unique_ptr<Control> removed) {
    scene_->MarkChanged();
    if (changes_.whole) return;
    auto& records = changes_.controls;
    if (removed->recorded_) {
        auto it = std::find_if(records.begin(), records.end(),
                               [&](const ControlChange& r) { return r.now == removed.get(); });
        if (it == records.end()) return;
        if (!it->before)
            records.erase(it);  // created and removed again: nothing to repaint
        else
            it->now = nullptr;
        return;
    }
    if (records.size() >= kMostRecords) {
        WindowChanged(true);
        return;
    }
    records.push_back({nullptr, std::move(*removed)});
}

void Window::UnmarkRecorded() {
    for (const ControlChange& r : changes_.controls)
        if (r.now) r.now->recorded_ = false;
}

void Window::TakeChanges(WindowChanges& into) {
    into.Clear();  // its controls may be gone: only dropped, never read
    UnmarkRecorded();
    std::swap(changes_, into);
}

void Window::ClearChanges() {
    UnmarkRecorded();
    changes_.Clear();
}

// Caption, visibility, state and frame change what is painted or show the window anew; its
// place on the screen, opacity, order and the requests are carried out by the window system.
void Window::SetCaption(const QString& caption) {
    Assign(caption_, caption, true);
}
void Window::SetVisible(bool visible) {
    Assign(visible_, visible, true);
}
void Window::SetState(WindowState state) {
    Assign(state_, state, true);
}
void Window::SetGeometry(const WindowGeometry& geometry) {
    if (geometry_ == geometry) return;
    const bool resized = geometry.width != geometry_.width || geometry.height != geometry_.height;
    geometry_ = geometry;
    WindowChanged(resized);
}
void Window::SetOpacity(double opacity) {
    Assign(opacity_, opacity, false);
}
void Window::SetTopMost(bool topMost) {
    Assign(topMost_, topMost, false);
}
void Window::RaiseOnce() {
    ++raiseRequests_;
    WindowChanged(false);
}
void Window::RequestFocus(const QString& control, int index) {
    focusName_ = control;
    focusIndex_ = index;
    ++focusRequests_;
    WindowChanged(false);
}

void Window::SetFrame(const QString& skin, std::vector<FrameSlice> slices) {
    if (frameSkin_ == skin && frame_ == slices) return;
    frameSkin_ = skin;
    frame_ = std::move(slices);
    WindowChanged(true);
}
void Window::StartSystemMove() {
    ++moveRequests_;
    WindowChanged(false);
}

QString Window::Key(const QString& name, int index) {
    return index < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(index);
}

Control& Window::Add(QAnyStringView name, int index, ControlKind kind) {
    if (Control* found = Find(name, index)) return *found;
    const QString owned = name.toString();
    auto& slot = controls_[ControlKey{owned, index}];
    slot = std::make_unique<Control>(scene_, owned, index, kind, this);
    Added(*slot);
    Record(*slot, true);
    return *slot;
}

// A new control stands at the bottom (z 0): alone on top only in an empty window, and beside a
// control that was alone there only because it was never raised.
void Window::Added(Control& c) {
    if (topStale_) return;
    if (controls_.size() == 1)
        top_ = &c;
    else if (top_ && top_->z() <= c.z())
        top_ = nullptr;
}

// Without the control on top (or without one of those sharing the bottom) the top is not known.
void Window::Removing(const Control& c) {
    if (top_ == &c || !top_) topStale_ = true;
}

bool Window::AloneOnTop(const Control& c) const {
    if (topStale_) {
        topStale_ = false;
        top_ = nullptr;
        int highest = std::numeric_limits<int>::min();
        for (const auto& [key, control] : controls_) {
            if (control->z() > highest) {
                highest = control->z();
                top_ = control.get();
            } else if (control->z() == highest) {
                top_ = nullptr;
            }
        }
    }
    return top_ == &c;
}

void Window::BringToFrontInOrder(Control* const* controls, std::size_t count) {
    bool inPlace = count > 0;
    for (std::size_t i = 1; i < count && inPlace; ++i)
        inPlace = controls[i - 1]->z() < controls[i]->z();
    if (inPlace) {
        // Nothing outside the group may stand above its lowest member.
        const int lowest = controls[0]->z();
        for (const auto& [key, control] : controls_) {
            if (control->z() < lowest) continue;
            if (std::find(controls, controls + count, control.get()) == controls + count) {
                inPlace = false;
                break;
            }
        }
    }
    if (inPlace) return;
    for (std::size_t i = 0; i < count; ++i) controls[i]->Raise();
}

Control& Window::At(QAnyStringView name, int index) {
    if (Control* found = Find(name, index)) return *found;
    qCritical("window %s has no control %s[%d]", qPrintable(name_), qPrintable(name.toString()),
              index);
    Q_ASSERT_X(false, "Window::At", "a control the window does not have");
    // Fresh for every such access, and outside the map: nothing reads what was written to it.
    detached_ = std::make_unique<Control>(scene_, name.toString(), index, ControlKind::Picture);
    return *detached_;
}

Control* Window::Find(QAnyStringView name, int index) {
    auto it = controls_.find(ControlKeyView{name, index});
    return it == controls_.end() ? nullptr : it->second.get();
}

const Control* Window::Find(QAnyStringView name, int index) const {
    auto it = controls_.find(ControlKeyView{name, index});
    return it == controls_.end() ? nullptr : it->second.get();
}

bool Window::Remove(QAnyStringView name, int index) {
    auto it = controls_.find(ControlKeyView{name, index});
    if (it == controls_.end()) return false;
    Removing(*it->second);
    std::unique_ptr<Control> removed = std::move(it->second);
    controls_.erase(it);
    RecordRemoval(std::move(removed));
    return true;
}

void Window::CopyFrom(const Window& other) {
    caption_ = other.caption_;
    visible_ = other.visible_;
    state_ = other.state_;
    geometry_ = other.geometry_;
    opacity_ = other.opacity_;
    topMost_ = other.topMost_;
    raiseRequests_ = other.raiseRequests_;
    focusName_ = other.focusName_;
    focusIndex_ = other.focusIndex_;
    focusRequests_ = other.focusRequests_;
    frameSkin_ = other.frameSkin_;
    frame_ = other.frame_;
    moveRequests_ = other.moveRequests_;
    detached_.reset();
    top_ = nullptr;
    topStale_ = true;
    // Both maps are in key order: one walk through them pairs the controls up.
    ControlKeyLess less;
    auto mine = controls_.begin();
    for (const auto& [key, control] : other.controls_) {
        while (mine != controls_.end() && less(mine->first, key)) mine = controls_.erase(mine);
        if (mine == controls_.end() || less(key, mine->first))
            mine = controls_.emplace_hint(mine, key, std::make_unique<Control>(*control));
        else
            *mine->second = *control;
        mine->second->scene_ = scene_;
        mine->second->owner_ = this;
        ++mine;
    }
    controls_.erase(mine, controls_.end());
    // The records point at the other window's controls: here at this window's of the same key.
    changes_.window = other.changes_.window;
    changes_.whole = other.changes_.whole;
    changes_.controls.clear();
    for (const ControlChange& r : other.changes_.controls)
        changes_.controls.push_back(
            {r.now ? Find(r.now->name(), r.now->index()) : nullptr, r.before});
}

void Scene::CopyFrom(const Scene& other) {
    std::erase_if(windows_, [&](const auto& entry) { return !other.windows_.count(entry.first); });
    for (const auto& [name, window] : other.windows_) AddWindow(name).CopyFrom(*window);
    changed_ = other.changed_;
    zCounter_ = other.zCounter_;
}

Scene::Scene() {
    main_ = &AddWindow(QStringLiteral("MainForm"));
}

Window& Scene::AddWindow(const QString& name) {
    auto& slot = windows_[name];
    if (!slot) slot = std::make_unique<Window>(this, name);
    return *slot;
}

Window* Scene::FindWindow(const QString& name) {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.get();
}

void Scene::ClearChanged() {
    changed_ = false;
    for (const auto& [name, window] : windows_) window->ClearChanges();
}

void Scene::MarkChanged() {
    if (changed_) return;
    changed_ = true;
    if (listener_) listener_();
}

}  // namespace kestra::ui
