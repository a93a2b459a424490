// BareTwin: the floor a frame's drawing is measured against: the triangles the renderer draws
// for each camera, after the same culling, in one world-space buffer under one flat-colour
// program; depth test on, no sky, no lighting, no UI.
#pragma once

#include "base/maths.h"

#include <epoxy/gl.h>

#include <vector>

namespace eng {
class Renderer;
class Window;
}  // namespace eng

namespace bench {

class BareTwin {
public:
    /// Gathers the cameras and meshes of the renderer's registry as they stand; needs the
    /// window's GL context current.
    BareTwin(eng::Renderer& renderer, eng::Window& window);
    ~BareTwin();
    BareTwin(const BareTwin&) = delete;
    BareTwin& operator=(const BareTwin&) = delete;

    bool ok() const { return program_ != 0; }
    /// One frame: every camera's clear and triangles, then the window's swap.
    void frame();
    std::size_t triangles() const { return vertices_.size() / 3; }

private:
    struct View {
        eng::Mat4 viewProjection;
        GLint x, y, width, height;
        bool clearColor, clearDepth;
        eng::Color background;
        GLint first;
        GLsizei count;
    };
    void gather(eng::Renderer& renderer);
    void upload();

    eng::Window& window_;
    std::vector<View> views_;
    std::vector<eng::Vec3> vertices_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0;
    GLint viewProjectionAt_ = -1;
};

}  // namespace bench
