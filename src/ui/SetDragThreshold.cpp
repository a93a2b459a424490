/*
 * Sets the event system's drag threshold once, at awake, so a later change of the canvas scale is
 * not followed. Partners assigned beforehand are kept, and when either is still missing after the
 * search the threshold stays as it was.
 */
#include "ui/SetDragThreshold.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/event_system.h"

namespace fm {

void SetDragThreshold::awake() {
    if (!eventSystem) eventSystem.reset(world().findObjectOfType<eng::EventSystem>());
    if (!canvas) canvas.reset(world().findObjectOfType<eng::Canvas>());
    eng::EventSystem* events = eventSystem.get();
    eng::Canvas* scaled = canvas.get();
    if (!events || !scaled) return;
    // The cast drops the fraction: a factor of 5 at scale 1.5 gives 7.5, stored as 7.
    events->pixelDragThreshold =
        static_cast<int>(static_cast<float>(dragFactor) * scaled->scaleFactor());
}

void SetDragThreshold::describe(eng::TypeInfo<SetDragThreshold>& t) {
    t.field("dragFactor", &SetDragThreshold::dragFactor)
        .field("eventSystem", &SetDragThreshold::eventSystem)
        .field("canvas", &SetDragThreshold::canvas);
}

}  // namespace fm
