#include "ui/Scene.h"

namespace kestra::ui {

template <typename T>
void Control::Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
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
void Control::SetVisible(bool visible) { Assign(visible_, visible); }
void Control::SetEnabled(bool enabled) { Assign(enabled_, enabled); }
void Control::SetStretch(bool stretch) { Assign(stretch_, stretch); }
void Control::SetSprite(int id) { Assign(sprite_, id); }
void Control::SetPicture(const QString& name) { Assign(picture_, name); }
void Control::SetOnWindow(bool onWindow) { Assign(onWindow_, onWindow); }
void Control::SetCursor(Cursor cursor) { Assign(cursor_, cursor); }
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
void Control::SetCaption(const QString& caption) { Assign(caption_, caption); }
void Control::SetColour(std::uint32_t colour) { Assign(colour_, colour); }
void Control::SetFontSize(double points) { Assign(fontSize_, points); }
void Control::BringToFront() { Assign(z_, scene_->NextZ()); }
void Control::ClearLines() {
    if (lines_.isEmpty() && selected_ == -1) return;
    lines_.clear();
    selected_ = -1;
    scene_->MarkChanged();
}
void Control::AddLine(const QString& line) {
    lines_.append(line);
    scene_->MarkChanged();
}
void Control::SetSelected(int index) { Assign(selected_, index); }

void Window::SetCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    scene_->MarkChanged();
}
void Window::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    scene_->MarkChanged();
}
void Window::SetState(WindowState state) {
    if (state_ == state) return;
    state_ = state;
    scene_->MarkChanged();
}
void Window::SetGeometry(const WindowGeometry& geometry) {
    if (geometry_ == geometry) return;
    geometry_ = geometry;
    scene_->MarkChanged();
}
void Window::SetOpacity(double opacity) {
    if (opacity_ == opacity) return;
    opacity_ = opacity;
    scene_->MarkChanged();
}
void Window::SetTopMost(bool topMost) {
    if (topMost_ == topMost) return;
    topMost_ = topMost;
    scene_->MarkChanged();
}
void Window::RaiseOnce() {
    ++raiseRequests_;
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
    slot = std::make_unique<Control>(scene_, owned, index, kind);
    scene_->MarkChanged();
    return *slot;
}

Control& Window::At(QAnyStringView name, int index) {
    if (Control* found = Find(name, index)) return *found;
    // A control that the layout has not created yet starts as an empty, hidden picture, so
    // a handler that reaches it early changes data nobody sees instead of failing.
    Control& made = Add(name, index, ControlKind::Picture);
    made.SetVisible(false);
    return made;
}

Control* Window::Find(QAnyStringView name, int index) {
    auto it = controls_.find(ControlKeyView{name, index});
    return it == controls_.end() ? nullptr : it->second.get();
}

const Control* Window::Find(QAnyStringView name, int index) const {
    auto it = controls_.find(ControlKeyView{name, index});
    return it == controls_.end() ? nullptr : it->second.get();
}

Scene::Scene() { main_ = &AddWindow(QStringLiteral("MainForm")); }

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
