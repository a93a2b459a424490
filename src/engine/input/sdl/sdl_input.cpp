/*
 * Translates each SDL event into at most one InputEvent and queues it on the Input given at
 * construction. handle() switches on the event type, using keyCode for keys and toPixels or
 * fingerPixels for positions. Gamepads are opened when SDL announces them and kept in controllers_
 * under their instance id, the same id that their button, axis and removal events carry.
 */
#include "engine/input/sdl/sdl_input.h"

#include "base/log.h"
#include "engine/input/input.h"

#include <SDL.h>

namespace eng {

namespace {
using Type = InputEvent::Type;

/// SDL keycodes are ASCII for printable keys; the rest map onto our codes here.
int keyCode(SDL_Keycode k) {
    // Codes 0 to 127 pass unchanged because Key uses the same ASCII values, Escape, Return and
    // Delete included.
    if (k >= 0 && k < 128) return int(k);
    switch (k) {
        case SDLK_UP:
            return int(Key::UpArrow);
        case SDLK_DOWN:
            return int(Key::DownArrow);
        case SDLK_RIGHT:
            return int(Key::RightArrow);
        case SDLK_LEFT:
            return int(Key::LeftArrow);
        case SDLK_LSHIFT:
            return int(Key::LeftShift);
        case SDLK_RSHIFT:
            return int(Key::RightShift);
        case SDLK_LCTRL:
            return int(Key::LeftControl);
        case SDLK_RCTRL:
            return int(Key::RightControl);
        case SDLK_LALT:
            return int(Key::LeftAlt);
        case SDLK_RALT:
            return int(Key::RightAlt);
        case SDLK_AC_BACK:
            return int(Key::Escape);  // the phone's back key is the game's Escape
        default:
            break;
    }
    // SDL numbers F1 to F12 consecutively, as Key does, so the offset carries over: SDLK_F3 gives
    // 282 + 2 = 284.
    if (k >= SDLK_F1 && k <= SDLK_F12) return int(Key::F1) + int(k - SDLK_F1);
    // No counterpart in Key; handle() queues nothing for it.
    return -1;
}

/// Window points (origin top-left) to drawable pixels (origin bottom-left).
Vec2 toPixels(Uint32 windowId, float x, float y) {
    // SDL returns null for a window that no longer exists; the point then passes through
    // unconverted.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return {x, y};
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // On high-DPI displays the drawable has more pixels than the window has points. With an
    // 800x600 window and a 1600x1200 drawable, point (100, 50) becomes (200, 1100). The max guards
    // against dividing by a zero size.
    float sx = float(dw) / float(std::max(ww, 1)), sy = float(dh) / float(std::max(wh, 1));
    return {x * sx, float(dh) - y * sy};
}

// SDL gives finger positions as fractions of the window from the top-left, so they scale by the
// drawable size alone. On a 1000x800 drawable, (0.5, 0.25) becomes (500, 600).
Vec2 fingerPixels(const SDL_TouchFingerEvent& f) {
    SDL_Window* w = SDL_GetWindowFromID(f.windowID);
    // Falls back to the window of the current GL context when the event names none that exists.
    if (!w) w = SDL_GL_GetCurrentWindow();
    int dw = 1, dh = 1;
    if (w) SDL_GL_GetDrawableSize(w, &dw, &dh);
    return {f.x * float(dw), (1 - f.y) * float(dh)};
}
}  // namespace

// Closes the pads without queueing PadRemoved. SDL's game-controller part must still be running
// here, since shutting it down frees the open controllers.
SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c);
}

// Takes a device index, which is valid only for opening. Everything after that uses the instance
// id, which stays with the pad while it is connected.
void SdlInput::addController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log::warn("input: gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL can announce a pad that is already open. Opening it again only raised SDL's reference
    // count, so this close undoes that and no second PadAdded is queued.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
    const char* name = SDL_GameControllerName(c);
    InputEvent e{Type::PadAdded, 0, id};
    e.name = name ? name : "Gamepad";
    log::info("input: gamepad connected: {}", e.name);
    input_.queue(std::move(e));
}

void SdlInput::removeController(int id) {
    // An unknown id is ignored, so each PadRemoved follows a PadAdded for the same id.
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    input_.queue({Type::PadRemoved, 0, id});
}

// True means the event was of an input kind, even when it was dropped as a repeat, a duplicate or
// an unmapped control. False leaves it to the caller.
bool SdlInput::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down while a key is held; dropping the repeats leaves one KeyDown
            // per press.
            if (ev.key.repeat) return true;
            int code = keyCode(ev.key.keysym.sym);
            if (code >= 0)
                input_.queue({ev.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, code});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
            input_.queue({Type::PointerMove, 0, kMousePointer,
                          toPixels(ev.motion.windowID, float(ev.motion.x), float(ev.motion.y))});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            if (ev.button.button != SDL_BUTTON_LEFT) {
                // Only the left button points; the others read as keys.
                Key k = ev.button.button == SDL_BUTTON_RIGHT    ? Key::MouseRight
                        : ev.button.button == SDL_BUTTON_MIDDLE ? Key::MouseMiddle
                                                                : Key::None;
                // Extra buttons, such as the side buttons of a mouse, map to None and are dropped.
                if (k != Key::None)
                    input_.queue({ev.type == SDL_MOUSEBUTTONDOWN ? Type::KeyDown : Type::KeyUp,
                                  static_cast<int>(k)});
                return true;
            }
            input_.queue({ev.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, 0,
                          kMousePointer,
                          toPixels(ev.button.windowID, float(ev.button.x), float(ev.button.y))});
            return true;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return true;
            int x = 0, y = 0;
            // The pointer position comes from SDL's mouse state, in window points like the motion
            // events, and so needs the same conversion.
            SDL_GetMouseState(&x, &y);
            float notches = ev.wheel.preciseY;
            // With "natural" scrolling SDL reports the values reversed; negating them gives the
            // same sign for both settings.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            InputEvent wheel{Type::Wheel, 0, kMousePointer,
                             toPixels(ev.wheel.windowID, float(x), float(y))};
            wheel.value = notches;
            input_.queue(wheel);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return true;  // the mouse, seen as a finger
            Type t = ev.type == SDL_FINGERDOWN ? Type::PointerDown
                     : ev.type == SDL_FINGERUP ? Type::PointerUp
                                               : Type::PointerMove;
            // The mask turns SDL's 64-bit finger id into an int from 0 to 65535.
            input_.queue({t, 0, int(ev.tfinger.fingerId & 0xffff), fingerPixels(ev.tfinger)});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, hence the different parameters of the two methods.
            addController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Newer SDL releases define buttons past DpadRight; they are outside PadButton and are
            // dropped.
            if (ev.cbutton.button < kPadButtonCount)
                input_.queue(
                    {ev.type == SDL_CONTROLLERBUTTONDOWN ? Type::PadButtonDown : Type::PadButtonUp,
                     ev.cbutton.button, int(ev.cbutton.which)});
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis < kPadAxisCount) {
                InputEvent e{Type::PadAxisMoved, ev.caxis.axis, int(ev.caxis.which)};
                // The raw range is -32768 to 32767, so the lowest value would divide to slightly
                // below -1 without the max.
                e.value = std::max(-1.f, float(ev.caxis.value) / 32767.f);
                input_.queue(std::move(e));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace eng
