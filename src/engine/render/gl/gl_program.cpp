/*
 * Turns a vertex and a fragment source into a linked GL program, at once in build() or, after
 * buildOnFirstUse(), when id() first finds sources waiting. Both paths end in link(), which gives
 * 0 and the driver's log on failure; build() returns that log, the deferred path writes it out.
 * Compiling, linking and deleting need a current GL context.
 */
#include "engine/render/gl/gl_program.h"

#include "base/log.h"

#include <vector>

namespace eng::gl {

namespace {
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so a reported length of 0 still yields a valid empty string
        // below.
        std::vector<char> log(std::size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// The linked program, or 0 with the driver's log in `error`.
GLuint link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Only marks the attached shaders for deletion; GL frees them along with the program, so no
    // later path has to.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
}  // namespace

GlProgram::~GlProgram() {
    // Reads id_, not id(), which would compile a still pending program just to delete it.
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    id_ = link(vertexSource, fragmentSource, error);
    return id_ != 0;
}

void GlProgram::buildOnFirstUse(const char* what, const char* vertexSource,
                                const char* fragmentSource) {
    pending_ = {what, vertexSource, fragmentSource};
}

void GlProgram::buildPending() const {
    // Copied before the reset because link() and the log line still need the pointers.
    const Sources s = pending_;
    pending_ = {};  // one try: a failed program is not compiled again on every draw
    std::string error;
    id_ = link(s.vertex, s.fragment, error);
    if (!id_) log::error("renderer: the {} shader failed ({}); it draws nothing", s.what, error);
}

}  // namespace eng::gl
