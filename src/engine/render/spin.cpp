/*
 * Turns the object by rate times frame time, whatever the frame rate.
 */
#include "engine/render/spin.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace eng {

void Spin::update() {
    transform().rotate(degreesPerSecond * Time::deltaTime());
}

}  // namespace eng
