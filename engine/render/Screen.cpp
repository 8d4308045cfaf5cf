/*
 * Keeps one display size for the whole program behind static accessors. SetResolution checks both
 * values before writing either, so a refused call such as 800 x 0 can't leave a half-changed pair.
 */
#include "engine/render/Screen.hpp"

#include <string>

#include "engine/base/Log.hpp"

namespace engine {
namespace {
int gWidth = Screen::DEFAULT_WIDTH;    // pixels
int gHeight = Screen::DEFAULT_HEIGHT;  // pixels
}  // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::Height() {
    return gHeight;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: refused resolution " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    gWidth = width;
    gHeight = height;
}

void Screen::Reset() {
    gWidth = DEFAULT_WIDTH;
    gHeight = DEFAULT_HEIGHT;
}

}  // namespace engine
