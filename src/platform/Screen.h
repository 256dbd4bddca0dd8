/*
 * Reports the pixel size of the screen.
 */
#pragma once

namespace kestra::platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual ScreenSize Size() const = 0;
};

}  // namespace kestra::platform
