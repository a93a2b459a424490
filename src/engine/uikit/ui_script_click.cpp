/*
 * Finds where a click on a button would land and sends it as ordinary pointer events.
 * findClickTarget lays out the interface, then whyNotClickable checks the button's state, its
 * visible rectangle and finally a raycast at its centre, returning either a pixel or a reason.
 * ScriptedClicks queues a move and a press at that pixel, and pollInput queues the matching
 * release later. At most one press is held at a time.
 */
#include "engine/uikit/ui_script_click.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/ui_dump.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/ui_walk.h"

#include <vector>

namespace eng {

namespace {
/// The nearest object at or above `go` with an active click receiver: where a click lands.
const GameObject* clickReceiver(const GameObject* go) {
    // The walk starts at the object itself, so a receiver on it wins over one on a parent.
    for (; go; go = go->parent())
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return go;
    return nullptr;
}

/// The button's visible rectangle in window pixels (clips applied), or false when it is not
/// drawn on a screen canvas.
bool visiblePixels(UiSystem& ui, const GameObject& target, Rect& out) {
    std::vector<Canvas*> canvases;
    ui.screenCanvasesInOrder(canvases);
    for (const Canvas* canvas : canvases) {
        bool found = false;
        walkCanvas(*canvas, [&](const UiNode& node) {
            // The callback cannot stop the walk, so the found flag makes it ignore the remaining
            // nodes.
            if (found || &node.object != &target) return;
            Rect r = node.affine.apply(node.rect);
            if (node.clip) {
                r.min = glm::max(r.min, node.clip->min);
                // The outer max keeps a fully clipped rectangle from turning inside out: 100 to
                // 200 clipped to 0 to 80 becomes 100 to 100, with width zero.
                r.max = glm::max(r.min, glm::min(r.max, node.clip->max));
            }
            out = {r.min * canvas->scaleFactor(), r.max * canvas->scaleFactor()};
            found = true;
        });
        if (found) return true;
    }
    return false;
}

/// Empty when a click on `button` would reach it now; else why not.
std::string whyNotClickable(UiSystem& ui, const Button& button, Vec2& pixel) {
    // The checks run from the button's own state outwards, and the first failure is the one
    // reported. The pixel is written only after the visibility checks pass.
    const GameObject& go = button.gameObject();
    const std::string name = "\"" + uiPath(go) + "\"";
    if (!go.activeInHierarchy()) return name + " is inactive";
    if (!button.enabled()) return name + " has its Button disabled";
    if (!button.isInteractable()) return name + " is not interactable";
    Rect pixels;
    if (!visiblePixels(ui, go, pixels)) return name + " is not on a screen canvas";
    const Vec2 screen = ui.screenSize();
    pixels.min = glm::max(pixels.min, Vec2(0, 0));
    pixels.max = glm::min(pixels.max, screen);
    if (pixels.width() <= 0 || pixels.height() <= 0) return name + " is outside the screen";
    // The centre of the visible part, not of the whole button: one spanning x 700 to 900 on an 800
    // pixel wide screen is clicked at 750.
    pixel = pixels.center();
    const EventSystem* events = ui.currentEventSystem();
    if (!events || !events->isActiveAndEnabled()) return "no event system to click " + name;
    const auto* module = events->getComponent<StandaloneInputModule>();
    // An event system without this module is accepted; only a disabled module stops the click.
    if (module && !module->enabled())
        return name + " hears no clicks while the input module is off";
    const GameObject* hit = events->raycast(pixel);
    if (!hit) return name + " has no raycast target under its centre";
    // The raycast may hit a child such as the label. Climbing to the nearest click receiver leads
    // back to the button, so its own children do not count as covering it unless they take clicks
    // themselves.
    if (clickReceiver(hit) != &go) return name + " is covered by \"" + uiPath(*hit) + "\"";
    return {};
}

bool matches(const GameObject& go, const std::string& nameOrPath) {
    // Without a slash the object's name is compared; with one, the whole path from the root. A
    // leading slash is dropped, so "/Root/Play" matches "Root/Play".
    if (nameOrPath.find('/') == std::string::npos) return go.name() == nameOrPath;
    const std::size_t skip = nameOrPath.front() == '/' ? 1 : 0;
    return uiPath(go) == std::string_view(nameOrPath).substr(skip);
}
}  // namespace

ClickTarget findClickTarget(UiSystem& ui, const std::string& nameOrPath) {
    // Game code may have changed the interface since the last layout (a scene just loaded).
    ui.layout();
    ClickTarget result;
    bool named = false;
    for (Button* button : ui.world().findObjectsOfType<Button>(true)) {
        if (!matches(button->gameObject(), nameOrPath)) continue;
        Vec2 pixel;
        std::string problem = whyNotClickable(ui, *button, pixel);
        if (problem.empty()) return {button, pixel, {}};
        // With several buttons of that name and none clickable, the reason for the first is kept.
        if (!named) result.problem = std::move(problem);
        named = true;
    }
    if (!named) result.problem = "no button \"" + nameOrPath + "\" in the loaded scenes";
    return result;
}

ClickTarget findClickTarget(UiSystem& ui, Button& button) {
    ui.layout();
    Vec2 pixel;
    std::string problem = whyNotClickable(ui, button, pixel);
    if (problem.empty()) return {&button, pixel, {}};
    return {nullptr, pixel, std::move(problem)};
}

bool ScriptedClicks::click(const std::string& nameOrPath) {
    return press(findClickTarget(ui_, nameOrPath));
}

bool ScriptedClicks::click(Button& button) {
    return press(findClickTarget(ui_, button));
}

bool ScriptedClicks::press(const ClickTarget& target) {
    if (!target.button) {
        log::warn("input script: click: {}; skipped", target.problem);
        return false;
    }
    // Must come before pressedAt_ is overwritten below, since release uses it for the earlier
    // press.
    if (pressed_) release();  // two clicks in one frame: the first one ends before the next
    InputEvent e;
    e.device = kMousePointer;
    // The move is queued first so the pointer is at the button when the press arrives.
    e.position = target.pixel;
    e.type = InputEvent::Type::PointerMove;
    input_.queue(e);
    e.type = InputEvent::Type::PointerDown;
    input_.queue(e);
    pressed_ = true;
    pressedAt_ = target.pixel;
    return true;
}

void ScriptedClicks::release() {
    InputEvent e;
    e.device = kMousePointer;
    // Releases where the press happened, even if the button has moved since.
    e.position = pressedAt_;
    e.type = InputEvent::Type::PointerUp;
    input_.queue(e);
    pressed_ = false;
}

void ScriptedClicks::pollInput() {
    if (pressed_) release();
}

void addScriptedClicks(World& world) {
    UiSystem* ui = world.subsystem<UiSystem>();
    Input* input = world.subsystem<Input>();
    // Needs both subsystems to exist already, because ScriptedClicks keeps references to them. A
    // repeated call adds nothing.
    if (ui && input && !world.subsystem<ScriptedClicks>())
        world.addSubsystem(std::make_unique<ScriptedClicks>(*ui, *input));
}

}  // namespace eng
