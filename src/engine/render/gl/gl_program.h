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
    /// Keeps the sources (which must outlive this) to build the program on first use: the
    /// driver compiles and links only the programs a run draws with, when it first does. A
    /// failure is logged once, naming `what`; the program then stays 0.
    void buildOnFirstUse(const char* what, const char* vertexSource, const char* fragmentSource);
    GLuint id() const {
        if (!id_ && pending_.what) buildPending();
        return id_;
    }
    /// -1 for a uniform the program does not use (setting it is then a no-op in GL).
    GLint uniform(const char* name) const { return glGetUniformLocation(id(), name); }

private:
    struct Sources {
        const char* what = nullptr;
        const char* vertex = nullptr;
        const char* fragment = nullptr;
    };
    void buildPending() const;

    // Built from `pending_` by the first id(), which is why both change in const calls.
    mutable GLuint id_ = 0;
    mutable Sources pending_;
};

}  // namespace eng::gl
