// Procedural meshes: the shapes the game builds its props from, each about one unit in size.
#pragma once

#include "engine/render/mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::shapes {

/// Unit cube centred on the origin.
Mesh box();
/// The unit cube with each face cut into cells, `cells` along each axis (at least 1): the same
/// surface as box(), with vertices close enough for lighting worked out per vertex.
Mesh gridBox(glm::ivec3 cells);
/// Diameter 1.
Mesh sphere(int slices = 20, int stacks = 12);
/// Diameter 1, height 2, along Y, capped.
Mesh cylinder(int slices = 20);
/// Base diameter 1 at y = 0, apex at y = 1, capped.
Mesh cone(int slices = 20);
/// Diameter 1, height 2, along Y: a cylinder with hemispherical ends.
Mesh capsule(int slices = 20, int stacks = 6);
/// Ring of radius 0.5 around Y, tube radius `tube`.
Mesh torus(float tube = 0.15f, int rings = 28, int sides = 10);
/// Flat disc of diameter 1 facing up (+Y), one-sided.
Mesh disc(int slices = 32);
/// 10 x 10 square in XZ facing up, made of `cells` x `cells` quads.
Mesh plane(int cells = 10);
/// One limb of a bow: a tapered bar that rises 1 unit along Y from the grip and curves back
/// towards -Z (the string side), then flicks forward at the tip.
Mesh bowLimb(int segments = 16);

/// Base diameter 1 at y = 0, top diameter `top` at y = 1, capped, with smooth sides: trunks,
/// limbs, towers.
Mesh frustum(float top = 0.5f, int slices = 20);

/// Rolling ground: a square of side `size` in XZ centred on the origin. Heights run from 0 to
/// `amplitude` and come from `seed`; within `flat` of the Z axis the ground stays level at 0 (a
/// shooting lane that a flat collider at y = 0 matches) and rises gently beyond it.
struct TerrainShape {
    float size = 40;
    float amplitude = 1;
    int cells = 40;
    std::uint32_t seed = 1;
    float flat = 0;
};
Mesh terrain(const TerrainShape& shape);
/// The terrain's height at (x, z) in its own space, so props can be set on the ground.
float terrainHeight(const TerrainShape& shape, float x, float z);

/// An irregular faceted stone inside the unit-diameter sphere; `rough` (0..0.9) is how much of
/// the radius the seeded dents may take away.
Mesh rock(std::uint32_t seed = 1, float rough = 0.35f, int slices = 9, int stacks = 6);
/// A smooth lumpy ball inside the unit-diameter sphere (canopies, bushes, clouds); `lump` as
/// `rough` above.
Mesh blob(std::uint32_t seed = 1, float lump = 0.25f, int slices = 16, int stacks = 10);

/// The mesh with this name, or nullptr when the name or a parameter is wrong. A name is a shape
/// ("Box", "Sphere", "Cylinder", "Cone", "Capsule", "Torus", "Disc", "Plane", "BowLimb",
/// "Frustum", "Terrain", "Rock", "Blob"), optionally followed by parameters such as
/// "Rock:seed=3,rough=0.4" or "Terrain:size=80,amplitude=1.5,seed=2,flat=8". `error`, when
/// given, is told what was wrong.
std::shared_ptr<Mesh> byName(const std::string& name, std::string* error = nullptr);
const std::vector<std::string>& names();

}  // namespace eng::shapes
