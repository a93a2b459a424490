// NavAgentMotion: an agent's place on a nav mesh and its path corridor (Detour behind a pimpl).
#pragma once

#include "base/maths.h"

#include <memory>

namespace eng {

class NavMesh;

class NavAgentMotion {
public:
    /// Corners looked ahead when measuring the remaining distance.
    static constexpr int kMaxCorners = 32;

    NavAgentMotion();
    ~NavAgentMotion();
    NavAgentMotion(const NavAgentMotion&) = delete;
    NavAgentMotion& operator=(const NavAgentMotion&) = delete;

    /// Puts the agent on `mesh` at the point nearest `p`, dropping any path; false when `p`
    /// is too far from the mesh (the agent is then unplaced).
    bool place(std::shared_ptr<const NavMesh> mesh, Vec3 p);
    bool placed() const { return mesh_ != nullptr; }
    const NavMesh* mesh() const { return mesh_.get(); }
    void unplace();

    /// Plans a path to the mesh point nearest `target`; false when there is none.
    bool plan(Vec3 target);
    void clearPath() { hasPath_ = false; }
    bool hasPath() const { return hasPath_; }

    /// Where the agent stands on the mesh.
    Vec3 position() const;
    /// Corners still to walk, the path's end last; returns their count.
    int corners(Vec3* out, int maxCorners) const;
    /// Slides towards `p` along the mesh surface, stopping at its borders.
    void moveTo(Vec3 p);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const NavMesh> mesh_;
    bool hasPath_ = false;
};

}  // namespace eng
