/*
 * Walks the screen canvases in drawing order and writes what is visible as JSON. uiDumpJson lays
 * out first, filters the nodes by visibility, and lets element() describe the ones that remain.
 * Rectangles start in canvas units and are multiplied by the canvas scale to become window pixels.
 * uiPath is also used by scripted clicks to match and report objects.
 */
#include "engine/uikit/ui_dump.h"

#include "engine/scene/game_object.h"
#include "engine/uikit/button.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/ui_walk.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <vector>

namespace eng {

namespace {
using json = nlohmann::ordered_json;

/// Hundredths of a pixel are plenty, and keep the file readable.
double pixels(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

/// The text a player reads on a button: its first active label.
const Text* labelOf(const GameObject& button) {
    for (const Text* t : button.getComponentsInChildren<Text>(false))
        if (t->enabled()) return t;
    return nullptr;
}

bool drawn(const Graphic* g) {
    return g && g->enabled() && !g->transparent();
}

/// Whether any of `r` (canvas units) survives the clip and the screen.
bool onScreen(Rect r, const Rect* clip, float scale, Vec2 screen) {
    // The clip shares the rectangle's canvas units, so it is applied before scaling; the screen is
    // in pixels, so it comes after.
    if (clip) {
        r.min = glm::max(r.min, clip->min);
        r.max = glm::min(r.max, clip->max);
    }
    r.min = glm::max(r.min * scale, Vec2(0, 0));
    r.max = glm::min(r.max * scale, screen);
    // A rectangle wholly outside comes out inverted: 100 to 200 clipped to 0 to 80 gives min 100,
    // max 80 and width -20, which fails here.
    return r.width() > 0 && r.height() > 0;
}

json element(const UiNode& node, const Rect& canvasRect, float scale) {
    const GameObject& go = node.object;
    json e = {{"path", uiPath(go)}, {"name", go.name()}};
    // The button test comes first, so an enabled button with a Text or image graphic on the same
    // object is still reported as a button. A disabled one is described by its graphic.
    const Button* button = go.getComponent<Button>();
    if (button && button->enabled()) {
        e["kind"] = "button";
        if (const Text* label = labelOf(go)) e["text"] = label->getText();
        e["interactable"] = button->isInteractable();
    } else if (const auto* text = dynamic_cast<const Text*>(node.parts.graphic)) {
        e["kind"] = "text";
        e["text"] = text->getText();
    } else {
        e["kind"] = "image";
    }
    // Uses the rectangle as laid out, so a partly hidden element reports its full size and may
    // reach outside the window.
    const Vec2 min = canvasRect.min * scale, size = canvasRect.size() * scale;
    e["rect"] = {pixels(min.x), pixels(min.y), pixels(size.x), pixels(size.y)};
    return e;
}
}  // namespace

std::string uiPath(const GameObject& go) {
    std::string path = go.name();
    for (const GameObject* p = go.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

std::string uiDumpJson(UiSystem& ui, std::int64_t frame) {
    ui.layout();
    const Vec2 screen = ui.screenSize();
    json elements = json::array();
    std::vector<Canvas*> canvases;
    ui.screenCanvasesInOrder(canvases);
    for (const Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor();
        walkCanvas(*canvas, [&](const UiNode& node) {
            const Button* button = node.object.getComponent<Button>();
            const bool isButton = button && button->enabled();
            // An enabled button passes without a drawn graphic of its own; other nodes need one
            // that is enabled and not transparent.
            if (!isButton && !drawn(node.parts.graphic)) return;
            const Rect r = node.affine.apply(node.rect);
            if (!onScreen(r, node.clip, scale, screen)) return;
            elements.push_back(element(node, r, scale));
        });
    }
    // One element per line: diffs of two dumps then read element by element.
    std::string text = fmt::format("{{\"frame\": {}, \"screen\": [{}, {}], \"elements\": [", frame,
                                   static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The separator goes before an element, with a comma from the second on, so there is no
    // trailing comma. An empty list closes directly as "[]}".
    for (std::size_t i = 0; i < elements.size(); ++i)
        text += (i ? ",\n  " : "\n  ") + elements[i].dump();
    text += elements.empty() ? "]}\n" : "\n]}\n";
    return text;
}

bool writeUiDump(UiSystem& ui, std::int64_t frame, const std::filesystem::path& file,
                 std::string& error) {
    std::ofstream out(file);
    // Layout and the dump run only when the file could be opened.
    if (out) out << uiDumpJson(ui, frame);
    if (out) return true;
    error = file.string() + ": cannot write the interface dump";
    return false;
}

}  // namespace eng
