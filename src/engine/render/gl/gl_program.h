// GlProgram: a compiled and linked shader program with its uniform locations looked up once.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace eng::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (with the driver's log in `error`) when it fails.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    /// -1 for a uniform the program does not use (setting it is then a no-op in GL).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace eng::gl
