/*
 * Turns pointer records into enter, exit, down, up, click, drag and scroll calls on UI objects.
 * process() drains the source, and handle() finds the pointer's slot in pointers_ and passes the
 * record to down(), move() or up(), or sends a scroll itself. These find the element under the
 * pointer with raycast(); findHandler() then climbs to the nearest object that can receive the
 * event, and execute() calls its receivers. The slot carries position, hover and press targets
 * between records, so drags and clicks depend on what the earlier down stored.
 */
#include "engine/uikit/event_system.h"

#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/ui_walk.h"

namespace eng {

namespace {
/// The object itself or its nearest ancestor with an active receiver of I.
template <class I>
GameObject* findHandler(GameObject* go) {
    for (; go; go = go->parent()) {
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return go;
    }
    return nullptr;
}

/// Calls every active receiver of I on `go`; indices, because a handler may add components.
template <class I, class Fn>
void execute(GameObject* go, Fn&& fn) {
    if (!go) return;
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->componentAt(i);
        // Tested right before each call, so a component disabled by an earlier handler in this
        // loop is skipped.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) fn(*h);
    }
}

// A null `go` gives false, which lets updateHover() climb past the root when the pointer has left
// the UI.
bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = go->parent())
        if (go == ancestor) return true;
    return false;
}
}  // namespace

void EventSystem::describe(TypeInfo<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

UiSystem* EventSystem::system() const {
    if (!ui_) ui_ = world().subsystem<UiSystem>();
    return ui_;
}

void EventSystem::onEnable() {
    if (UiSystem* ui = system()) ui->addEventSystem(*this);
}

void EventSystem::onDisable() {
    if (UiSystem* ui = system()) ui->removeEventSystem(*this);
    // Presses and hovers are forgotten without sending up or exit events.
    for (PointerState& s : pointers_)
        s = PointerState{};
}

// An object without the module counts as enabled; only a disabled one blocks input.
bool EventSystem::moduleEnabled() const {
    const StandaloneInputModule* module = getComponent<StandaloneInputModule>();
    return !module || module->enabled();
}

GameObject* EventSystem::raycast(Vec2 pixel) const {
    UiSystem* ui = system();
    if (!ui) return nullptr;
    ui->screenCanvasesInOrder(order_);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Canvas& canvas = **it;
        // Layout is in canvas units: at a scale factor of 2, pixel (300, 100) is tested as (150,
        // 50).
        const Vec2 p = pixel / canvas.scaleFactor();
        GameObject* top = nullptr;
        // Later elements draw over earlier ones, so the last hit in the walk is the top-most.
        walkCanvas(canvas, [&](const UiNode& node) {
            const Graphic* g = node.parts.graphic;
            if (!g || !g->enabled() || !g->raycastTarget) return;
            if (node.clip && !node.clip->contains(p)) return;
            if (node.affine.apply(node.rect).contains(p)) top = &node.object;
        });
        // Canvases are visited from the last drawn back, so the first with a hit hides those below
        // it.
        if (top) return top;
    }
    return nullptr;
}

bool EventSystem::isPointerOverElement(int pointerId) const {
    for (const PointerState& s : pointers_)
        if (s.inUse && s.id == pointerId) return raycast(s.position) != nullptr;
    return false;
}

// Finds the slot of a pointer, or claims a free one when `create` is set. The whole array is
// searched first, because the id may sit behind a free slot. With all 16 slots taken the result is
// null and handle() drops the input.
EventSystem::PointerState* EventSystem::state(int pointerId, bool create) {
    PointerState* free = nullptr;
    for (PointerState& s : pointers_) {
        if (s.inUse && s.id == pointerId) return &s;
        if (!s.inUse && !free) free = &s;
    }
    if (!create || !free) return nullptr;
    *free = PointerState{};
    free->inUse = true;
    free->id = pointerId;
    return free;
}

void EventSystem::process(PointerSource& source) {
    PointerInput in;
    const bool deliver = isActiveAndEnabled() && moduleEnabled();
    // The source is emptied even when nothing is delivered, so old input does not arrive in a
    // burst once the module is enabled again.
    while (source.next(in))
        if (deliver) handle(in);
    if (!deliver)
        for (PointerState& s : pointers_)
            s = PointerState{};
}

void EventSystem::handle(const PointerInput& in) {
    // An Up never claims a slot, so a release from an unknown pointer is ignored.
    PointerState* s = state(in.pointerId, in.kind != PointerInput::Kind::Up);
    if (!s) return;
    PointerEventData e;
    e.position = in.position;
    e.delta = in.position - s->position;
    e.pointerId = in.pointerId;
    e.button = in.button;
    switch (in.kind) {
        case PointerInput::Kind::Down:
            down(*s, in, e);
            break;
        case PointerInput::Kind::Move:
            move(*s, e);
            break;
        case PointerInput::Kind::Up:
            up(*s, in, e);
            break;
        case PointerInput::Kind::Wheel: {
            e.delta = {0, 0};
            e.scrollDelta = in.wheel;
            GameObject* hit = raycast(in.position);
            e.hit = hit;
            execute<IScrollHandler>(findHandler<IScrollHandler>(hit),
                                    [&](IScrollHandler& h) { h.onScroll(e); });
            break;
        }
    }
}

void EventSystem::updateHover(PointerState& s, GameObject* hit, PointerEventData& e) {
    GameObject* old = s.hovered.get();
    if (old == hit) return;
    // Objects that contain both the old and the new element stay entered.
    GameObject* common = old;
    // Going from one button to another in the same panel, `common` ends as the panel: the first
    // button exits, the second enters and the panel hears nothing. If either side is null,
    // `common` ends null and the whole chain is notified.
    while (common && !isAncestorOrSelf(common, hit))
        common = common->parent();
    for (GameObject* g = old; g && g != common; g = g->parent())
        execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.onPointerExit(e); });
    for (GameObject* g = hit; g && g != common; g = g->parent())
        execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.onPointerEnter(e); });
    s.hovered = hit;
}

void EventSystem::down(PointerState& s, const PointerInput& in, PointerEventData& e) {
    GameObject* hit = raycast(in.position);
    e.hit = hit;
    e.delta = {0, 0};
    e.pressPosition = in.position;
    s.position = s.pressPosition = in.position;
    s.button = in.button;
    s.pressed = true;
    s.dragging = false;
    s.eligibleForClick = true;
    updateHover(s, hit, e);
    // The targets are fixed at press time. Later drag and up events go to them even when the
    // pointer is over something else.
    s.downTarget = findHandler<IPointerDownHandler>(hit);
    s.upTarget = findHandler<IPointerUpHandler>(hit);
    s.clickTarget = findHandler<IPointerClickHandler>(hit);
    s.dragTarget = findHandler<IDragHandler>(hit);
    execute<IPointerDownHandler>(s.downTarget.get(),
                                 [&](IPointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(PointerState& s, PointerEventData& e) {
    s.position = e.position;
    e.pressPosition = s.pressPosition;
    e.button = s.button;
    GameObject* hit = raycast(e.position);
    e.hit = hit;
    updateHover(s, hit, e);
    if (!s.pressed || !s.dragTarget) return;
    if (!s.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Straight-line distance from the press: with a threshold of 10, moving 9 pixels does
        // nothing and exactly 10 starts the drag.
        if (glm::length(e.position - s.pressPosition) < threshold) return;
        s.dragging = true;
        // A started drag rules out the click. Without a drag target this line is not reached, so
        // such a press can still click after a long move.
        s.eligibleForClick = false;
        e.dragging = true;
        execute<IBeginDragHandler>(s.dragTarget.get(),
                                   [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
    }
    // The move that begins a drag also sends the first onDrag, right after onBeginDrag.
    e.dragging = true;
    execute<IDragHandler>(s.dragTarget.get(), [&](IDragHandler& h) { h.onDrag(e); });
}

void EventSystem::up(PointerState& s, const PointerInput& in, PointerEventData& e) {
    if (s.position != in.position) {
        // A release somewhere else first moves the pointer there.
        PointerEventData m = e;
        move(s, m);
        // The move just sent has already reported this distance, so the up event must not repeat
        // it.
        e.delta = {0, 0};
    }
    GameObject* hit = raycast(in.position);
    e.hit = hit;
    e.pressPosition = s.pressPosition;
    e.button = s.button;
    e.dragging = s.dragging;
    execute<IPointerUpHandler>(s.upTarget.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    // The release must resolve to the same click handler, not the same element: pressing a
    // button's icon and releasing on its label still clicks.
    if (s.eligibleForClick && s.clickTarget &&
        findHandler<IPointerClickHandler>(hit) == s.clickTarget.get())
        execute<IPointerClickHandler>(s.clickTarget.get(),
                                      [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    if (s.dragging)
        execute<IEndDragHandler>(s.dragTarget.get(), [&](IEndDragHandler& h) { h.onEndDrag(e); });
    // Cleared after the up, click and end-drag calls, which still read these fields.
    s.pressed = s.dragging = s.eligibleForClick = false;
    s.downTarget = s.upTarget = s.clickTarget = s.dragTarget = nullptr;
    // Other pointers keep their slot after a release, so hover and the last position carry over to
    // the next move.
    if (in.touch) {
        // A lifted finger leaves whatever it was over and stops existing.
        updateHover(s, nullptr, e);
        s = PointerState{};
    }
}

}  // namespace eng
