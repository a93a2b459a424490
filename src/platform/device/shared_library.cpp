#include "platform/device/shared_library.h"

#include <dlfcn.h>

namespace fm::platform {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // Local, so that its names do not stand in for the game's; never unloaded (see the header).
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) {
        const char* why = dlerror();
        problem_ = soname_ + " cannot be loaded: " + (why ? why : "no reason given");
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address && problem_.empty()) problem_ = soname_ + " has no " + name;
    return address;
}

}  // namespace fm::platform
