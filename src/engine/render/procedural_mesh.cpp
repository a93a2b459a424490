#include "engine/render/procedural_mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng::shapes {

namespace {

constexpr float kTau = 2 * math::kPi;

std::uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return std::uint32_t(m.positions.size() - 1);
}

/// Two triangles over the quad a-b-c-d given clockwise as seen from the front.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

/// A grid of (cols + 1) x (rows + 1) vertices from surface(u, v) -> {position, normal}; the
/// surface's front is where cross(dP/dv, dP/du) points, so callers pick the parameter order.
void addGrid(Mesh& m, int cols, int rows,
             const std::function<std::pair<Vec3, Vec3>(float u, float v)>& surface) {
    const auto base = std::uint32_t(m.positions.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            float u = float(i) / float(cols), v = float(j) / float(rows);
            auto [p, n] = surface(u, v);
            addVertex(m, p, n, {u, v});
        }
    auto at = [&](int i, int j) { return base + std::uint32_t(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            addQuad(m, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

/// A flat fan at height y facing `up` (or down), radius r.
void addCap(Mesh& m, float y, float r, bool facingUp, int slices) {
    Vec3 n(0, facingUp ? 1.f : -1.f, 0);
    std::uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = std::uint32_t(m.positions.size());
    for (int i = 0; i <= slices; ++i) {
        float a = kTau * float(i) / float(slices);
        addVertex(m, {r * std::cos(a), y, r * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < slices; ++i) {
        std::uint32_t a = first + std::uint32_t(i), b = a + 1;
        // Angle grows from +X towards +Z, which is counter-clockwise seen from above.
        if (facingUp)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

Vec3 ring(float angle) {
    return {std::cos(angle), 0, std::sin(angle)};
}

Mesh finish(Mesh m, std::string name) {
    m.name = std::move(name);
    m.recalculateBounds();
    return m;
}

}  // namespace

Mesh box() {
    Mesh m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // Two axes across the face such that cross(v, u) = n.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(u, n);
        addGrid(m, 1, 1, [&](float a, float b) {
            return std::pair{0.5f * n + (a - 0.5f) * u + (b - 0.5f) * v, n};
        });
    }
    return finish(std::move(m), "Box");
}

Mesh sphere(int slices, int stacks) {
    Mesh m;
    addGrid(m, slices, stacks, [](float u, float v) {
        float polar = math::kPi * (1 - v), azimuth = kTau * u;
        Vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
               std::sin(polar) * std::sin(azimuth));
        return std::pair{0.5f * n, n};
    });
    return finish(std::move(m), "Sphere");
}

Mesh cylinder(int slices) {
    Mesh m;
    addGrid(m, slices, 1, [](float u, float v) {
        Vec3 n = ring(kTau * u);
        return std::pair{0.5f * n + Vec3(0, 2 * v - 1, 0), n};
    });
    addCap(m, 1, 0.5f, true, slices);
    addCap(m, -1, 0.5f, false, slices);
    return finish(std::move(m), "Cylinder");
}

Mesh cone(int slices) {
    Mesh m;
    const float slope = 0.5f;  // radius lost per unit of height
    addGrid(m, slices, 1, [&](float u, float v) {
        Vec3 r = ring(kTau * u);
        Vec3 n = glm::normalize(r + Vec3(0, slope, 0));
        return std::pair{0.5f * (1 - v) * r + Vec3(0, v, 0), n};
    });
    addCap(m, 0, 0.5f, false, slices);
    return finish(std::move(m), "Cone");
}

Mesh capsule(int slices, int stacks) {
    Mesh m;
    // One surface from the bottom pole to the top pole: hemisphere, straight band, hemisphere.
    const int rows = 2 * stacks + 1;
    addGrid(m, slices, rows, [&](float u, float v) {
        float row = v * float(rows);
        float polar, yOffset;
        if (row <= float(stacks)) {
            polar = math::kPi * (1 - 0.5f * row / float(stacks));
            yOffset = -0.5f;
        } else if (row >= float(stacks + 1)) {
            polar = 0.5f * math::kPi * (1 - (row - float(stacks + 1)) / float(stacks));
            yOffset = 0.5f;
        } else {
            polar = 0.5f * math::kPi;
            yOffset = row - float(stacks) - 0.5f;
        }
        float azimuth = kTau * u;
        Vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
               std::sin(polar) * std::sin(azimuth));
        return std::pair{0.5f * n + Vec3(0, yOffset, 0), n};
    });
    return finish(std::move(m), "Capsule");
}

Mesh torus(float tube, int rings, int sides) {
    Mesh m;
    addGrid(m, rings, sides, [&](float u, float v) {
        Vec3 r = ring(kTau * u);
        float a = kTau * v;
        Vec3 n = std::cos(a) * r + Vec3(0, std::sin(a), 0);
        return std::pair{0.5f * r + tube * n, n};
    });
    return finish(std::move(m), "Torus");
}

Mesh disc(int slices) {
    Mesh m;
    addCap(m, 0, 0.5f, true, slices);
    return finish(std::move(m), "Disc");
}

Mesh plane(int cells) {
    Mesh m;
    addGrid(m, cells, cells, [](float u, float v) {
        return std::pair{Vec3(10 * u - 5, 0, 10 * v - 5), Vec3(0, 1, 0)};
    });
    return finish(std::move(m), "Plane");
}

Mesh bowLimb(int segments) {
    // The limb's centre line in the YZ plane: it bends back (towards -Z, the string side) along
    // a circular arc, and the last stretch recurves forward. The section tapers towards the tip.
    auto centre = [](float t) {
        const float arc = 0.6f;  // radians of bend over the limb
        Vec3 p(0, std::sin(arc * t) / arc, -(1 - std::cos(arc * t)) / arc);
        float tip = std::max(0.f, t - 0.85f) / 0.15f;
        p.z += 0.05f * tip * tip;
        return p;
    };
    auto along = [&](float t) {
        const float e = 1e-3f;
        return glm::normalize(centre(std::min(1.f, t + e)) - centre(std::max(0.f, t - e)));
    };
    const Vec3 x(1, 0, 0);
    // Corner k of the section at t: k = 0..3 going round +x+k, -x+k, -x-k, +x-k.
    auto corner = [&](float t, int k) {
        Vec3 thick = glm::normalize(glm::cross(x, along(t)));
        float w = 0.5f * math::lerp(0.08f, 0.03f, t), d = 0.5f * math::lerp(0.04f, 0.015f, t);
        float sx = (k == 0 || k == 3) ? 1.f : -1.f, sk = k < 2 ? 1.f : -1.f;
        return centre(t) + sx * w * x + sk * d * thick;
    };
    Mesh m;
    for (int side = 0; side < 4; ++side) {
        int k0 = side, k1 = (side + 1) % 4;
        for (int j = 0; j < segments; ++j) {
            float t0 = float(j) / float(segments), t1 = float(j + 1) / float(segments);
            Vec3 mid0 = 0.5f * (corner(t0, k0) + corner(t0, k1)),
                 mid1 = 0.5f * (corner(t1, k0) + corner(t1, k1));
            Vec3 n0 = glm::normalize(mid0 - centre(t0)), n1 = glm::normalize(mid1 - centre(t1));
            auto a = addVertex(m, corner(t0, k0), n0, {0, t0});
            auto b = addVertex(m, corner(t1, k0), n1, {0, t1});
            auto c = addVertex(m, corner(t1, k1), n1, {1, t1});
            auto d = addVertex(m, corner(t0, k1), n0, {1, t0});
            addQuad(m, a, b, c, d);
        }
    }
    for (float t : {0.f, 1.f}) {
        Vec3 n = along(t) * (t == 0 ? -1.f : 1.f);
        std::uint32_t v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = addVertex(m, corner(t, k), n, {0, 0});
        addQuad(m, v[0], v[1], v[2], v[3]);
    }
    // The sides were emitted in one rotational order; turn each triangle to face its normal.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
             c = m.positions[m.indices[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[i]]) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    return finish(std::move(m), "BowLimb");
}

std::shared_ptr<Mesh> byName(const std::string& name) {
    using Maker = Mesh (*)();
    static const std::pair<const char*, Maker> makers[] = {
        {"Box", [] { return box(); }},           {"Sphere", [] { return sphere(); }},
        {"Cylinder", [] { return cylinder(); }}, {"Cone", [] { return cone(); }},
        {"Capsule", [] { return capsule(); }},   {"Torus", [] { return torus(); }},
        {"Disc", [] { return disc(); }},         {"Plane", [] { return plane(); }},
        {"BowLimb", [] { return bowLimb(); }},
    };
    for (const auto& [n, make] : makers)
        if (name == n) return std::make_shared<Mesh>(make());
    return nullptr;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> all = {"Box",   "Sphere", "Cylinder", "Cone",   "Capsule",
                                                 "Torus", "Disc",   "Plane",    "BowLimb"};
    return all;
}

}  // namespace eng::shapes
