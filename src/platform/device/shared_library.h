// SharedLibrary: a library opened by its name while the game runs, for parts that most starts
// never use; linking them would load them, and everything they need, into every start.
#pragma once

#include <string>

namespace fm::platform {

class SharedLibrary {
public:
    /// Opens `soname` ("librsvg-2.so.2"); on failure ok() is false and problem() says why. It
    /// stays mapped until the program ends: libraries such as GLib cannot be unloaded.
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool ok() const { return handle_ != nullptr; }
    const std::string& problem() const { return problem_; }

    /// The function `name` of the library or of one it needs, typed as `fn`; false (and null,
    /// with the first missing name in problem()) when it has none.
    template <class Fn>
    bool bind(Fn*& fn, const char* name) {
        fn = reinterpret_cast<Fn*>(symbol(name));
        return fn != nullptr;
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string problem_;
};

}  // namespace fm::platform
