/*
 * Copies what the cameras see into one vertex buffer when constructed, then replays it each frame
 * with as few GL calls as possible. Gathering walks the cameras in drawing order, culls the meshes
 * for each, and appends their triangles in world space; a view remembers which range of the buffer
 * is its own. Drawing then needs just one matrix and one draw call per view. Nothing is gathered
 * again later, so changes to the scene after construction do not show. Construction, drawing and
 * destruction all need the same GL context current.
 */
#include "bare_twin.h"

#include "engine/app/window.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>

namespace bench {
using eng::Mat4;
using eng::Vec3;
using eng::Vec4;

namespace {
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 outColor;
void main() { outColor = vec4(0.6, 0.6, 0.6, 1.0); }
)";

// A failed compile is only reported here and the shader is still returned; linking then fails, and
// that is what the caller acts on.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "bare twin: a shader did not compile\n");
    return s;
}

GLuint link() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    glDeleteProgram(p);
    return 0;
}

/// The renderer's test: the mesh's bounding sphere, scaled by the largest axis, in the frustum.
bool visible(const eng::MeshRenderer& r, const eng::Mesh& mesh, const eng::Frustum& frustum) {
    // The absolute value matters for mirrored objects, whose scale is negative: a radius of 0.5
    // under scale (1, -3, 2) becomes 1.5, where the plain maximum would give 1.0 and cull too
    // early.
    const Mat4& model = r.transform().localToWorldMatrix();
    const Vec3 centre = Vec3(model * Vec4(0.5f * (mesh.boundsMin + mesh.boundsMax), 1));
    const Vec3 scale = glm::abs(r.transform().lossyScale());
    return frustum.mayContain(centre,
                              mesh.boundingRadius() * std::max({scale.x, scale.y, scale.z}));
}
}  // namespace

// Without a program it stops before gathering, so ok() is false, there are no views and the buffer
// names stay 0.
BareTwin::BareTwin(eng::Renderer& renderer, eng::Window& window) : window_(window) {
    program_ = link();
    if (!program_) return;
    viewProjectionAt_ = glGetUniformLocation(program_, "uViewProjection");
    gather(renderer);
    upload();
}

// GL ignores the name 0 in these calls, so this also holds after a constructor that stopped early.
BareTwin::~BareTwin() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void BareTwin::gather(eng::Renderer& renderer) {
    std::vector<eng::Camera*> cameras(renderer.registry().all<eng::Camera>().begin(),
                                      renderer.registry().all<eng::Camera>().end());
    // Lower depth draws first, so later cameras paint over earlier ones; the stable sort keeps the
    // registry's order for equal depths.
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });
    for (const eng::Camera* camera : cameras) {
        // Texture cameras draw at their own size into their own target; none of the measured
        // scenes has one.
        if (!camera->isActiveAndEnabled() || camera->rendersToTexture()) continue;
        const eng::ScreenRect r = camera->pixelRect();
        View v{};
        // Both edges are rounded and the size is their difference, so views that share an edge
        // leave no gap or overlap. With x 10.6 and width 20.3 the edges become 11 and 31, giving a
        // width of 20, and a neighbour starting at 30.9 also begins at 31.
        v.x = GLint(r.x + 0.5f);
        v.y = GLint(r.y + 0.5f);
        v.width = GLint(r.x + r.width + 0.5f) - v.x;
        v.height = GLint(r.y + r.height + 0.5f) - v.y;
        if (v.width <= 0 || v.height <= 0) continue;
        v.viewProjection = eng::projection::viewProjection(camera->view());
        // A skybox camera clears to its background colour, since no sky is drawn here.
        v.clearColor = camera->clearFlags == eng::CameraClear::Skybox ||
                       camera->clearFlags == eng::CameraClear::SolidColor;
        v.clearDepth = camera->clearFlags != eng::CameraClear::Nothing;
        v.background = camera->backgroundColor;
        v.first = GLint(vertices_.size());
        const eng::Frustum frustum(v.viewProjection);
        // Culling is done per camera, so a mesh seen by two cameras is stored twice, once in each
        // view's range.
        for (const eng::MeshRenderer* m : renderer.registry().all<eng::MeshRenderer>()) {
            const eng::Mesh* mesh = m->mesh.get();
            if (!mesh || !m->isActiveAndEnabled() || !camera->seesLayer(m->gameObject().layer()) ||
                !visible(*m, *mesh, frustum))
                continue;
            const Mat4& model = m->transform().localToWorldMatrix();
            for (std::uint32_t i : mesh->indices)
                if (i < mesh->positions.size())
                    vertices_.push_back(Vec3(model * Vec4(mesh->positions[i], 1)));
        }
        // Whole triangles only: a bad index would otherwise shift every later one.
        vertices_.resize(std::size_t(v.first) + (vertices_.size() - std::size_t(v.first)) / 3 * 3);
        v.count = GLsizei(vertices_.size() - std::size_t(v.first));
        views_.push_back(v);
    }
}

void BareTwin::upload() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The attribute pointer set below refers to the buffer bound at that moment, and the vertex
    // array remembers it, so frame() has to bind only the vertex array.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vec3)), vertices_.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
}

// Sets all the state it relies on each time, so the result does not depend on what was drawn
// before.
void BareTwin::frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDisable(GL_BLEND);
    // glClear ignores the viewport but obeys the scissor box, which keeps each camera's clear
    // inside its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clears obey the write masks too, so depth and colour writes must be on before the loop.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The renderer's winding and culling, so that the same faces are filled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (const View& v : views_) {
        glViewport(v.x, v.y, v.width, v.height);
        glScissor(v.x, v.y, v.width, v.height);
        GLbitfield clear = v.clearDepth ? GL_DEPTH_BUFFER_BIT : 0;
        if (v.clearColor) {
            glClearColor(v.background.r, v.background.g, v.background.b, 1);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (clear) glClear(clear);
        glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
        // A view with no triangles still gets its clear, as an empty camera would.
        if (v.count > 0) glDrawArrays(GL_TRIANGLES, v.first, v.count);
    }
    glBindVertexArray(0);
    glFlush();
    window_.swap();
}

}  // namespace bench
