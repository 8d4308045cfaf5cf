#pragma once
// Screen: the size of the (virtual) display in pixels. Headless there is no window, so the size is
// a setting: 1280 x 720 until a caller (the command line, a test) changes it. Cameras derive their
// pixel rectangles and aspect ratios from it.
namespace engine {

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1280;  // pixels
    static constexpr int DEFAULT_HEIGHT = 720;  // pixels

    static int Width();
    static int Height();
    // Sets the size; a width or height below 1 is logged and the size left unchanged.
    static void SetResolution(int width, int height);
    // Back to 1280 x 720.
    static void Reset();
};

}  // namespace engine
