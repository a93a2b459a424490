/*
 * Wraps one SDL window with its GL context and turns SDL's event queue into calls on the World,
 * the attached Screen and the input handler. The frame loop calls pumpEvents once per pass, then
 * reads minimized() to decide whether a frame runs and vsync() to decide whether it must sleep.
 * Size changes, whether from events or from setSize, go through syncScreen, which reads the real
 * drawable size back from SDL.
 */
#include "engine/app/window.h"

#include "base/log.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
// SDL counts initialisations per subsystem, so the same mask must be passed to every init and quit
// for the counts to balance.
constexpr Uint32 kSdlParts = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
}

// Each failure undoes by hand what succeeded before it, because Impl has no destructor. The Window
// object is made only once both window and context exist, so ~Window can rely on both.
std::unique_ptr<Window> Window::open(const Config& config, std::string& error) {
    if (SDL_InitSubSystem(kSdlParts) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // GL attributes take effect only if set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(
        config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
        config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(kSdlParts);
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(kSdlParts);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    // The offscreen driver has no display to wait for; there the loop paces itself.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set.
    // If waiting for the display is refused or skipped, the interval is set to 0 and the frame
    // loop sleeps to its own 16667 microsecond frame time instead.
    w->vsync_ = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    log::info("window: {}x{} on the {} video driver{}", config.width, config.height,
              driver ? driver : "?", w->vsync_ ? ", vsync" : "");
    return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Reverse order of open: the context needs its window, and both need the video subsystem.
Window::~Window() {
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(kSdlParts);
}

void Window::attachScreen(Screen* screen) {
    screen_ = screen;
    syncScreen();
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

void Window::syncScreen() {
    if (!screen_) return;
    int w = 0, h = 0;
    // Pixels, not window units: on a display scaled by 2, a 1280x720 window can give a 2560x1440
    // screen.
    drawableSize(w, h);
    screen_->resize(w, h);
}

void Window::pumpEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            world.quit();
        } else if (e.type == SDL_WINDOWEVENT || e.type == SDL_APP_WILLENTERBACKGROUND ||
                   e.type == SDL_APP_DIDENTERFOREGROUND) {
            handleWindowEvent(e, world);
        } else {
            // Key repeats are skipped, or holding F11 would flip the mode back and forth. The key
            // press still goes on to the input handler.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                toggleFullscreen();
            if (inputHandler_) inputHandler_(e);
        }
    }
}

void Window::handleWindowEvent(const SDL_Event& e, World& world) {
    // These two are not window events, so they are dealt with before e.window is read.
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return world.broadcastApplicationPause(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return world.broadcastApplicationPause(false);
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncScreen();
            log::info("window: resized to {}x{}", screen_ ? screen_->width() : 0,
                      screen_ ? screen_->height() : 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back by any of these; if the flag stayed set, the frame loop
        // would go on skipping frames.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            world.broadcastApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            world.broadcastApplicationPause(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            world.quit();
            break;
        default:
            break;
    }
}

void Window::waitForEvent(int ms) {
    // With a null event SDL leaves what arrived in the queue, so the next pumpEvents still handles
    // it.
    SDL_WaitEventTimeout(nullptr, ms);
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
    // Some drivers (offscreen among them) resize without telling; read the size back now.
    syncScreen();
}

bool Window::fullscreen() const {
    // Asked of SDL each time rather than remembered, so toggleFullscreen acts on the window's
    // actual state.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(impl_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace eng
