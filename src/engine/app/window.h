// Window: the SDL window and its OpenGL 3.3 core context, and the pump for its events.
#pragma once

#include "engine/scene/subsystem.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace eng {

class Screen;
class World;

/// Lives among the World's subsystems so that backends can find it. Window events are handled
/// here (resize, minimise, focus, close, F11); everything else goes to the input handler.
class Window final : public Subsystem {
public:
    struct Config {
        std::string title = "Fletchmoor";
        int width = 1280, height = 720;
    };
    using InputHandler = std::function<bool(const SDL_Event&)>;

    /// Null, with `error` saying why, when SDL has no display or no GL 3.3 core context.
    static std::unique_ptr<Window> open(const Config& config, std::string& error);
    ~Window() override;

    /// The screen whose size follows the window's drawable size (pixels, high-DPI aware).
    void attachScreen(Screen* screen);
    void setInputHandler(InputHandler handler) { inputHandler_ = std::move(handler); }

    /// Handles every pending event. Closing the window asks the world to quit; losing or
    /// regaining focus is broadcast as an application pause.
    void pumpEvents(World& world);
    /// Blocks up to `ms` for an event (used while minimised, when no frame runs).
    void waitForEvent(int ms);
    bool minimized() const { return minimized_; }
    void swap();
    /// True when swap waits for the display, so the loop need not pace itself.
    bool vsync() const { return vsync_; }
    void setSize(int width, int height);
    void toggleFullscreen();
    bool fullscreen() const;
    void drawableSize(int& width, int& height) const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void handleWindowEvent(const SDL_Event& e, World& world);
    void syncScreen();

    std::unique_ptr<Impl> impl_;
    Screen* screen_ = nullptr;
    InputHandler inputHandler_;
    bool minimized_ = false;
    bool vsync_ = false;
};

}  // namespace eng
