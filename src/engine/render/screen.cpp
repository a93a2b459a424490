/*
 * Keeps the window size and passes changes on to listeners. A resize stores the new size and bumps
 * the version first, then calls the listeners in the order they were added.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace eng {

ScreenRect Screen::safeArea() const {
    if (safeArea_.width > 0 && safeArea_.height > 0) return safeArea_;
    return {0, 0, float(width_), float(height_)};
}

void Screen::resize(int width, int height) {
    // A 0 x 0 request is stored as 1 x 1.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++version_;
    for (auto& [handle, fn] : listeners_)
        fn(width_, height_);
}

int Screen::addListener(ResizeListener listener) {
    listeners_.emplace_back(nextHandle_, std::move(listener));
    return nextHandle_++;
}

void Screen::removeListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

}  // namespace eng
