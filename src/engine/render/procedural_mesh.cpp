#include "engine/render/procedural_mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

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

/// A well-mixed hash of a lattice point and a seed, as a value in [0, 1].
float latticeValue(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u ^ std::uint32_t(x) * 0x85EBCA6Bu ^
                      std::uint32_t(y) * 0xC2B2AE35u ^ std::uint32_t(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return float(h & 0xFFFFFFu) / float(0xFFFFFFu);
}

/// Smoothly interpolated lattice values: continuous with continuous slopes, in [0, 1].
float valueNoise(Vec3 p, std::uint32_t seed) {
    const Vec3 cell = glm::floor(p), f = p - cell;
    const Vec3 w = f * f * (3.f - 2.f * f);
    const int x = int(cell.x), y = int(cell.y), z = int(cell.z);
    auto at = [&](int dx, int dy, int dz) { return latticeValue(x + dx, y + dy, z + dz, seed); };
    auto lerpX = [&](int dy, int dz) { return math::lerp(at(0, dy, dz), at(1, dy, dz), w.x); };
    float y0 = math::lerp(lerpX(0, 0), lerpX(1, 0), w.y);
    float y1 = math::lerp(lerpX(0, 1), lerpX(1, 1), w.y);
    return math::lerp(y0, y1, w.z);
}

/// Octaves of value noise, each twice as fine and half as strong, still in [0, 1].
float fractalNoise(Vec3 p, std::uint32_t seed, int octaves) {
    float sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * valueNoise(p, seed + std::uint32_t(octave) * 7919u);
        total += weight;
        weight *= 0.5f;
        p *= 2.03f;
    }
    return sum / total;
}

/// Fractal noise spread out so that shapes use most of their range rather than hovering at 0.5.
float spreadNoise(Vec3 p, std::uint32_t seed, int octaves) {
    return math::smoothStep(0, 1, (fractalNoise(p, seed, octaves) - 0.25f) * 2.f);
}

/// A star-shaped closed surface: radius(direction) along each unit direction, laid out like
/// the sphere, with normals taken from the surface's own slopes.
void addRadialSurface(Mesh& m, int slices, int stacks, const std::function<float(Vec3)>& radius) {
    auto point = [&](Vec3 d) { return radius(d) * d; };
    addGrid(m, slices, stacks, [&](float u, float v) {
        float polar = math::kPi * (1 - v), azimuth = kTau * u;
        Vec3 d(std::sin(polar) * std::cos(azimuth), std::cos(polar),
               std::sin(polar) * std::sin(azimuth));
        Vec3 t1 =
            glm::normalize(glm::cross(std::abs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), d));
        Vec3 t2 = glm::cross(d, t1);
        const float e = 1e-3f;
        Vec3 p = point(d);
        Vec3 n = glm::cross(point(glm::normalize(d + e * t1)) - p,
                            point(glm::normalize(d + e * t2)) - p);
        n = glm::normalize(n);
        if (glm::dot(n, d) < 0) n = -n;
        return std::pair{p, n};
    });
}

/// The same triangles with each one's own vertices and face normal: the faceted look of stone.
/// Slivers with no area (at the poles) are dropped.
Mesh faceted(const Mesh& smooth) {
    Mesh m;
    for (std::size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
        std::uint32_t a = smooth.indices[t], b = smooth.indices[t + 1], c = smooth.indices[t + 2];
        Vec3 pa = smooth.positions[a], pb = smooth.positions[b], pc = smooth.positions[c];
        Vec3 face = glm::cross(pb - pa, pc - pa);
        if (glm::length(face) < 1e-7f) continue;
        if (glm::dot(face, pa + pb + pc) < 0) std::swap(b, c), face = -face;
        Vec3 n = glm::normalize(face);
        for (std::uint32_t i : {a, b, c})
            m.indices.push_back(addVertex(m, smooth.positions[i], n, smooth.uvs[i]));
    }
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

Mesh gridBox(glm::ivec3 cells) {
    Mesh m;
    cells = glm::max(cells, glm::ivec3(1));
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const auto axis = [](Vec3 d) {
        return std::abs(d.x) > 0.5f ? 0 : std::abs(d.y) > 0.5f ? 1 : 2;
    };
    for (Vec3 n : normals) {
        // As box(): two axes across the face such that cross(v, u) = n.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(u, n);
        addGrid(m, cells[axis(u)], cells[axis(v)], [&](float a, float b) {
            return std::pair{0.5f * n + (a - 0.5f) * u + (b - 0.5f) * v, n};
        });
    }
    return finish(std::move(m), "GridBox");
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

Mesh frustum(float top, int slices) {
    Mesh m;
    const float slope = 0.5f * (1 - top);  // radius lost per unit of height
    addGrid(m, slices, 1, [&](float u, float v) {
        Vec3 r = ring(kTau * u);
        Vec3 n = glm::normalize(r + Vec3(0, slope, 0));
        return std::pair{0.5f * math::lerp(1.f, top, v) * r + Vec3(0, v, 0), n};
    });
    if (top > 1e-3f) addCap(m, 1, 0.5f * top, true, slices);
    addCap(m, 0, 0.5f, false, slices);
    return finish(std::move(m), "Frustum");
}

float terrainHeight(const TerrainShape& shape, float x, float z) {
    // Hills some fourteen metres across: gentle enough to walk, wide enough to read at range.
    const float hill = 14;
    float h = shape.amplitude * spreadNoise(Vec3(x / hill, 0.37f, z / hill), shape.seed, 2);
    if (shape.flat > 0) {
        const float ramp = std::max(3.f, 0.1f * shape.size);
        h *= math::smoothStep(0, 1, (std::abs(x) - shape.flat) / ramp);
    }
    return h;
}

Mesh terrain(const TerrainShape& shape) {
    Mesh m;
    const float size = shape.size, e = 0.5f * size / float(shape.cells);
    addGrid(m, shape.cells, shape.cells, [&](float u, float v) {
        float x = size * (u - 0.5f), z = size * (v - 0.5f);
        float dx = terrainHeight(shape, x + e, z) - terrainHeight(shape, x - e, z);
        float dz = terrainHeight(shape, x, z + e) - terrainHeight(shape, x, z - e);
        Vec3 n = glm::normalize(Vec3(-dx, 2 * e, -dz));
        return std::pair{Vec3(x, terrainHeight(shape, x, z), z), n};
    });
    // Ground textures repeat every metre or so rather than once over the whole field.
    for (Vec2& uv : m.uvs)
        uv *= size;
    return finish(std::move(m), "Terrain");
}

Mesh rock(std::uint32_t seed, float rough, int slices, int stacks) {
    Mesh smooth;
    addRadialSurface(smooth, slices, stacks, [&](Vec3 d) {
        return 0.5f * (1 - rough * spreadNoise(1.4f * d + Vec3(3.1f), seed, 3));
    });
    return finish(faceted(smooth), "Rock");
}

Mesh blob(std::uint32_t seed, float lump, int slices, int stacks) {
    Mesh m;
    addRadialSurface(m, slices, stacks, [&](Vec3 d) {
        return 0.5f * (1 - lump * fractalNoise(1.3f * d + Vec3(5.7f), seed, 1));
    });
    return finish(std::move(m), "Blob");
}

namespace {

/// One parameter a shape's name may set: its key, the value it takes when unset, and its range.
struct ParamSpec {
    const char* key;
    float fallback, min, max;
};

/// A shape that byName builds, with the parameters its name may carry in this order.
struct ShapeMaker {
    const char* name;
    std::vector<ParamSpec> params;
    Mesh (*make)(const std::vector<float>& p);
};

int count(float v) {
    return int(std::lround(v));
}

std::uint32_t seedOf(float v) {
    return std::uint32_t(std::llround(v));
}

const std::vector<ShapeMaker>& makers() {
    // Ranges keep every mesh a reasonable size whatever a data file asks for.
    static const std::vector<ShapeMaker> all = {
        {"Box", {}, [](const std::vector<float>&) { return box(); }},
        {"Sphere",
         {{"slices", 20, 3, 96}, {"stacks", 12, 2, 64}},
         [](const std::vector<float>& p) { return sphere(count(p[0]), count(p[1])); }},
        {"Cylinder",
         {{"slices", 20, 3, 96}},
         [](const std::vector<float>& p) { return cylinder(count(p[0])); }},
        {"Cone",
         {{"slices", 20, 3, 96}},
         [](const std::vector<float>& p) { return cone(count(p[0])); }},
        {"Capsule",
         {{"slices", 20, 3, 96}, {"stacks", 6, 1, 32}},
         [](const std::vector<float>& p) { return capsule(count(p[0]), count(p[1])); }},
        {"Torus",
         {{"tube", 0.15f, 0.01f, 0.5f}, {"rings", 28, 3, 96}, {"sides", 10, 3, 48}},
         [](const std::vector<float>& p) { return torus(p[0], count(p[1]), count(p[2])); }},
        {"Disc",
         {{"slices", 32, 3, 96}},
         [](const std::vector<float>& p) { return disc(count(p[0])); }},
        {"Plane",
         {{"cells", 10, 1, 128}},
         [](const std::vector<float>& p) { return plane(count(p[0])); }},
        {"BowLimb",
         {{"segments", 16, 2, 64}},
         [](const std::vector<float>& p) { return bowLimb(count(p[0])); }},
        {"Frustum",
         {{"top", 0.5f, 0, 4}, {"slices", 20, 3, 96}},
         [](const std::vector<float>& p) { return frustum(p[0], count(p[1])); }},
        {"Terrain",
         {{"size", 40, 1, 1000},
          {"amplitude", 1, 0, 50},
          {"cells", 40, 1, 200},
          {"seed", 1, 0, 1e6f},
          {"flat", 0, 0, 1000}},
         [](const std::vector<float>& p) {
             return terrain({p[0], p[1], count(p[2]), seedOf(p[3]), p[4]});
         }},
        {"Rock",
         {{"seed", 1, 0, 1e6f},
          {"rough", 0.35f, 0, 0.9f},
          {"slices", 9, 4, 48},
          {"stacks", 6, 3, 32}},
         [](const std::vector<float>& p) {
             return rock(seedOf(p[0]), p[1], count(p[2]), count(p[3]));
         }},
        {"Blob",
         {{"seed", 1, 0, 1e6f},
          {"lump", 0.25f, 0, 0.9f},
          {"slices", 16, 4, 64},
          {"stacks", 10, 3, 48}},
         [](const std::vector<float>& p) {
             return blob(seedOf(p[0]), p[1], count(p[2]), count(p[3]));
         }},
    };
    return all;
}

/// Reads "key=value,key=value" into `values` (which holds the fallbacks); false with `error`
/// set on an unknown key, a value that is not a number or one outside its range.
bool readParams(const ShapeMaker& shape, std::string_view text, std::vector<float>& values,
                std::string& error) {
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        std::size_t eq = item.find('=');
        std::string_view key = item.substr(0, eq);
        std::size_t k = 0;
        while (k < shape.params.size() && key != shape.params[k].key)
            ++k;
        if (eq == std::string_view::npos || k == shape.params.size()) {
            error = "\"" + std::string(item) + "\" is not a parameter of " + shape.name;
            if (!shape.params.empty()) error += " (parameters:";
            for (const ParamSpec& p : shape.params)
                error += std::string(" ") + p.key + (&p == &shape.params.back() ? ")" : ",");
            return false;
        }
        std::string_view number = item.substr(eq + 1);
        float v = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
        const ParamSpec& param = shape.params[k];
        if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) {
            error = std::string(shape.name) + " " + param.key + ": expected a number, got \"" +
                    std::string(number) + "\"";
            return false;
        }
        if (v < param.min || v > param.max) {
            error = std::string(shape.name) + " " + param.key + " = " + std::string(number) +
                    " is outside " + std::to_string(param.min) + " .. " + std::to_string(param.max);
            return false;
        }
        values[k] = v;
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> byName(const std::string& name, std::string* error) {
    const std::size_t colon = name.find(':');
    const std::string_view base = std::string_view(name).substr(0, colon);
    std::string why;
    for (const ShapeMaker& shape : makers()) {
        if (base != shape.name) continue;
        std::vector<float> values;
        for (const ParamSpec& p : shape.params)
            values.push_back(p.fallback);
        if (colon != std::string::npos &&
            !readParams(shape, std::string_view(name).substr(colon + 1), values, why)) {
            if (error) *error = why;
            return nullptr;
        }
        Mesh mesh = shape.make(values);
        mesh.name = name;
        return std::make_shared<Mesh>(std::move(mesh));
    }
    if (error) {
        *error = "no shape named \"" + std::string(base) + "\" (shapes:";
        for (const std::string& n : names())
            *error += " " + n;
        *error += ")";
    }
    return nullptr;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const ShapeMaker& shape : makers())
            list.emplace_back(shape.name);
        return list;
    }();
    return all;
}

}  // namespace eng::shapes
