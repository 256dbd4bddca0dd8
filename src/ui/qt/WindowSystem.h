#pragma once
// What the window system under the application lets a program do with its windows.

namespace kestra::ui::qt {

struct WindowSystem {
    // The window system says when a window was minimised and when it was restored.
    bool confirmsMinimise = true;
    // A program can place its top-level windows on the screen itself.
    bool placesTopLevels = true;
};

// The one the application runs on: a Wayland compositor does neither.
WindowSystem CurrentWindowSystem();

}  // namespace kestra::ui::qt
