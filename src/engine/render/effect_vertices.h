// Helpers shared by the effect renderers to emit camera-facing quads.
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"

#include <algorithm>
#include <vector>

namespace eng::effects {

inline UiVertex vertex(Vec3 p, float u, float v, Color c) {
    auto byte = [](float x) { return std::uint8_t(std::clamp(x, 0.f, 1.f) * 255.f + 0.5f); };
    return {p.x, p.y, p.z, u, v, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

/// Two triangles over a, b, c, d (one colour per end: a and d take ca, b and c take cb).
inline void quad(std::vector<UiVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb) {
    UiVertex va = vertex(a, 0, 0, ca), vb = vertex(b, 1, 0, cb), vc = vertex(c, 1, 1, cb),
             vd = vertex(d, 0, 1, ca);
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

}  // namespace eng::effects
