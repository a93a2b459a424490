/*
 * Shows the level's wind on a gauge. start() looks the wind up once, keeps it in wind_ and decides
 * there whether the panel is shown. Each update() then turns the pointer relative to the camera's
 * heading and rewrites the speed text when needed, and does nothing while no wind blows.
 */
#include "gameplay/WindIndicator.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/HashID.h"
#include "gameplay/Wind.h"

#include <cmath>
#include <cstdio>

namespace fm {

void WindIndicator::start() {
    wind_.reset(Wind::of(world()));
    const Wind* wind = wind_.get();
    if (eng::GameObject* p = panel.get()) p->setActive(wind && wind->blows());
}

float WindIndicator::screenAngle(float windHeading, float cameraHeading) {
    // A wind blowing the way the camera looks gives 90 - 0 = 90, which turns the right-pointing
    // sprite up.
    return 90 - eng::math::deltaAngle(cameraHeading, windHeading);
}

void WindIndicator::speedText(float metresPerSecond, char* out, int size) {
    std::snprintf(out, static_cast<std::size_t>(size), "%.1f m/s", metresPerSecond);
}

float WindIndicator::cameraHeading() const {
    eng::Transform* rig = HashID::instance(world()).cameraNotVR.get();
    eng::Transform* camera = rig && rig->find("Camera") ? rig->find("Camera") : rig;
    if (!camera) return 0;
    const eng::Vec3 f = camera->forward();
    // With x first, the angle runs clockwise from +z, matching Wind::direction: a forward of (1,
    // 0, 0) gives 90.
    return std::atan2(f.x, f.z) * eng::math::kRad2Deg;
}

void WindIndicator::update() {
    const Wind* wind = wind_.get();
    if (!wind || !wind->blows()) return;
    if (eng::GameObject* p = pointer.get())
        p->transform().setLocalRotation(
            eng::math::euler(0, 0, screenAngle(wind->direction, cameraHeading())));
    // The text changes only when the tenth shown does: a gusting wind rewrites it now and then.
    const float now = wind->strengthAt(eng::Time::time());
    // 6.04 becomes 60 and shows as "6.0 m/s". shownTenths_ starts at -1, so a first reading of 0
    // is still written.
    const int tenths = static_cast<int>(std::lround(now * 10));
    eng::Text* text = speed.get();
    if (!text || tenths == shownTenths_) return;
    shownTenths_ = tenths;
    char buffer[24];
    speedText(static_cast<float>(tenths) / 10, buffer, sizeof buffer);
    text->setText(buffer);
}

void WindIndicator::describe(eng::TypeInfo<WindIndicator>& t) {
    t.field("panel", &WindIndicator::panel)
        .field("pointer", &WindIndicator::pointer)
        .field("speed", &WindIndicator::speed);
}

}  // namespace fm
