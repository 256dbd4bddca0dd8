#include "ui/Scene.h"

#include <algorithm>
#include <limits>

namespace kestra::ui {

namespace {

// Every setter of a control or a window: a value that really changes marks the Scene changed,
// so that a view repaints once per batch and never for nothing.
template <typename T>
void Assign(Scene* scene, T& field, const T& value) {
    if (field == value) return;
    field = value;
    scene->MarkChanged();
}

}  // namespace

void Control::SetGeometry(double left, double top, double width, double height) {
    Assign(scene_, left_, left);
    Assign(scene_, top_, top);
    Assign(scene_, width_, width);
    Assign(scene_, height_, height);
}
void Control::Move(double left, double top) {
    Assign(scene_, left_, left);
    Assign(scene_, top_, top);
}
void Control::Resize(double width, double height) {
    Assign(scene_, width_, width);
    Assign(scene_, height_, height);
}
void Control::SetVisible(bool visible) {
    Assign(scene_, visible_, visible);
}
void Control::SetEnabled(bool enabled) {
    Assign(scene_, enabled_, enabled);
}
void Control::SetStretch(bool stretch) {
    Assign(scene_, stretch_, stretch);
}
void Control::SetSprite(int id) {
    Assign(scene_, sprite_, id);
}
void Control::SetPicture(const QString& name) {
    Assign(scene_, picture_, name);
}
void Control::SetOnWindow(bool onWindow) {
    Assign(scene_, onWindow_, onWindow);
}
void Control::SetCursor(Cursor cursor) {
    Assign(scene_, cursor_, cursor);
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
    Assign(scene_, caption_, caption);
}
void Control::SetCaret(int position) {
    Assign(scene_, caret_, position);
}
void Control::SetColour(std::uint32_t colour) {
    Assign(scene_, colour_, colour);
}
void Control::SetFontSize(double points) {
    Assign(scene_, fontSize_, points);
}
void Control::BringToFront() {
    if (owner_ && z_ > owner_->TopZExcept(this)) return;
    Raise();
}
void Control::Raise() {
    Assign(scene_, z_, scene_->NextZ());
}
void Control::ClearLines() {
    if (lines_.isEmpty() && selected_ == -1 && topLine_ == 0) return;
    lines_.clear();
    selected_ = -1;
    topLine_ = 0;
    scene_->MarkChanged();
}
void Control::AddLine(const QString& line) {
    lines_.append(line);
    scene_->MarkChanged();
}
void Control::SetSelected(int index) {
    Assign(scene_, selected_, index);
}
void Control::SetTopLine(int index) {
    Assign(scene_, topLine_, index);
}

void Window::SetCaption(const QString& caption) {
    Assign(scene_, caption_, caption);
}
void Window::SetVisible(bool visible) {
    Assign(scene_, visible_, visible);
}
void Window::SetState(WindowState state) {
    Assign(scene_, state_, state);
}
void Window::SetGeometry(const WindowGeometry& geometry) {
    Assign(scene_, geometry_, geometry);
}
void Window::SetOpacity(double opacity) {
    Assign(scene_, opacity_, opacity);
}
void Window::SetTopMost(bool topMost) {
    Assign(scene_, topMost_, topMost);
}
void Window::RaiseOnce() {
    ++raiseRequests_;
    scene_->MarkChanged();
}
void Window::RequestFocus(const QString& control, int index) {
    focusName_ = control;
    focusIndex_ = index;
    ++focusRequests_;
    scene_->MarkChanged();
}

void Window::SetFrame(const QString& skin, std::vector<FrameSlice> slices) {
    if (frameSkin_ == skin && frame_ == slices) return;
    frameSkin_ = skin;
    frame_ = std::move(slices);
    scene_->MarkChanged();
}
void Window::StartSystemMove() {
    ++moveRequests_;
    scene_->MarkChanged();
}

QString Window::Key(const QString& name, int index) {
    return index < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(index);
}

Control& Window::Add(QAnyStringView name, int index, ControlKind kind) {
    if (Control* found = Find(name, index)) return *found;
    const QString owned = name.toString();
    auto& slot = controls_[ControlKey{owned, index}];
    slot = std::make_unique<Control>(scene_, owned, index, kind, this);
    scene_->MarkChanged();
    return *slot;
}

int Window::TopZExcept(const Control* except) const {
    int top = std::numeric_limits<int>::min();
    for (const auto& [key, control] : controls_)
        if (control.get() != except) top = std::max(top, control->z());
    return top;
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
    controls_.erase(it);
    scene_->MarkChanged();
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

void Scene::MarkChanged() {
    if (changed_) return;
    changed_ = true;
    if (listener_) listener_();
}

}  // namespace kestra::ui
