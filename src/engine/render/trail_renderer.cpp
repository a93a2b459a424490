/*
 * Records where an object has been in a fixed ring of timestamped points and turns them into
 * camera-facing quads. awake sizes the ring before anything indexes it. Each lateUpdate drops
 * expired points and may add one; appendVertices only reads the ring, so it can run for several
 * views.
 */
#include "engine/render/trail_renderer.h"

#include "engine/render/effect_vertices.h"
#include "engine/render/projection.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

namespace eng {

void TrailRenderer::describe(TypeInfo<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .method("Clear", &TrailRenderer::clear);
}

void TrailRenderer::awake() {
    points_.resize(kCapacity);
}

void TrailRenderer::onEnable() {
    // Without this, old points would be joined to the new position after re-enabling.
    clear();
    renderer_ = world().subsystem<Renderer>();
    if (renderer_) renderer_->registry().add(this);
}

void TrailRenderer::onDisable() {
    if (renderer_) renderer_->registry().remove(this);
    renderer_ = nullptr;
}

void TrailRenderer::clear() {
    first_ = count_ = 0;
}

void TrailRenderer::push(Vec3 position, double now) {
    if (count_ == kCapacity) {  // full: the oldest point gives way
        // With first_ at 255 this wraps to slot 0, and the new point then lands in the freed slot
        // 255.
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    points_[(first_ + count_) % kCapacity] = {position, now};
    ++count_;
}

void TrailRenderer::lateUpdate() {
    const double now = Time::time();
    // Expiry comes before the emitting check, so a trail that stops emitting still shrinks away.
    while (count_ > 0 && now - at(0).born > double(time)) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    if (!emitting) return;
    Vec3 p = transform().position();
    if (count_ == 0 || glm::length(p - at(count_ - 1).position) >= minVertexDistance) push(p, now);
}

void TrailRenderer::appendVertices(const CameraView& view, std::vector<UiVertex>& out) const {
    if (count_ == 0 || time <= 0) return;
    const double now = Time::time();
    // The newest end is drawn up to the object itself, so the ribbon never lags behind it.
    const Vec3 head = transform().position();
    // Index count_ stands for the live object with age 0, so even a single stored point gives one
    // segment.
    auto pointAt = [&](std::size_t i) { return i == count_ ? head : at(i).position; };
    auto ageAt = [&](std::size_t i) {
        return i == count_ ? 0.f : float(std::min(1.0, (now - at(i).born) / double(time)));
    };
    for (std::size_t i = 0; i < count_; ++i) {
        Vec3 a = pointAt(i), b = pointAt(i + 1);
        Vec3 dir = b - a;
        if (glm::length(dir) < 1e-5f) continue;
        // Perpendicular to the segment and to the line to the camera; near zero when the segment
        // points at the camera, where it could not be normalized.
        Vec3 side = glm::cross(dir, view.position - 0.5f * (a + b));
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side);
        float ta = ageAt(i), tb = ageAt(i + 1);
        // Half widths, since the quad extends to both sides: with the default widths, age 0.5
        // gives 0.025.
        float wa = 0.5f * math::lerp(startWidth, endWidth, ta),
              wb = 0.5f * math::lerp(startWidth, endWidth, tb);
        Color ca = effects::mix(startColor, endColor, ta),
              cb = effects::mix(startColor, endColor, tb);
        effects::quad(out, a - side * wa, b - side * wb, b + side * wb, a + side * wa, ca, cb);
    }
}

}  // namespace eng
