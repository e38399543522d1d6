#pragma once
// Screen size in pixels. Headless runs use a 1080 x 1920 portrait phone screen;
// windowed front-ends set the drawable size.
namespace Platform {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void Reset() { SetSize(1080, 1920); }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

} // namespace Platform
