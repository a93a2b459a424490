// Procedural meshes: the shapes the game builds its props from, each about one unit in size.
#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::shapes {

/// Unit cube centred on the origin.
Mesh box();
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

/// The mesh with this name ("Box", "Sphere", "Cylinder", "Cone", "Capsule", "Torus", "Disc",
/// "Plane", "BowLimb"), or nullptr.
std::shared_ptr<Mesh> byName(const std::string& name);
const std::vector<std::string>& names();

}  // namespace eng::shapes
