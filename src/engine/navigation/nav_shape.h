// NavWalkable and NavObstacle: boxes of level geometry the nav mesh is built from.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

/// A box in the object's local space (moved, turned and scaled with the object). Read once,
/// when the nav mesh of its scene is built; later moves do not change the mesh.
class NavBoxShape : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    /// The box's centre and its three half-axes, in world space.
    void worldBox(Vec3& worldCenter, Vec3 halfAxes[3]) const;
    /// True when agents may stand on the box's upper face.
    virtual bool walkable() const = 0;

    static void describe(TypeInfo<NavBoxShape>& t);
};

/// Ground: its upper face is walkable when it is flat enough; its volume blocks.
class NavWalkable final : public NavBoxShape {
public:
    bool walkable() const override { return true; }
    static void describe(TypeInfo<NavWalkable>& t) { t.base<NavBoxShape>(); }
};

/// A solid box agents walk around but never on (walls, crates, pillars).
class NavObstacle final : public NavBoxShape {
public:
    bool walkable() const override { return false; }
    static void describe(TypeInfo<NavObstacle>& t) { t.base<NavBoxShape>(); }
};

}  // namespace eng
