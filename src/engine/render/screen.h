// Screen: the size of the window in pixels, its safe area and orientation, and resize news.
#pragma once

#include "engine/scene/subsystem.h"

#include <functional>
#include <vector>

namespace eng {

/// A rectangle in window pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

enum class ScreenOrientation { Landscape, Portrait };

/// Written by the window (or left at its default size headless); read by cameras and the UI.
class Screen final : public Subsystem {
public:
    using ResizeListener = std::function<void(int width, int height)>;

    Screen(int width = 1280, int height = 720) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    /// Landscape when the window is at least as wide as it is tall.
    ScreenOrientation orientation() const {
        return width_ >= height_ ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    }
    /// The part of the window clear of notches and rounded corners; the whole window on a
    /// desktop unless the platform said otherwise.
    ScreenRect safeArea() const;
    void setSafeArea(ScreenRect area) { safeArea_ = area; }
    /// Bumps on every size change, so that readers can cache what they derive from the size.
    unsigned version() const { return version_; }

    /// Called by the window; tells each listener when the size really changed.
    void resize(int width, int height);
    /// Returns a handle for removeListener.
    int addListener(ResizeListener listener);
    void removeListener(int handle);

private:
    int width_, height_;
    ScreenRect safeArea_{};  // empty: the whole window
    unsigned version_ = 0;
    int nextHandle_ = 1;
    std::vector<std::pair<int, ResizeListener>> listeners_;
};

}  // namespace eng
