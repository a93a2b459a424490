/*
 * Passes an address already checked by open() to SDL and turns a nonzero result into a warning and
 * false.
 */
#include "platform/services/url/sdl_url_opener.h"

#include "base/log.h"

#include <SDL.h>

namespace fm::platform {

bool SdlUrlOpener::openChecked(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        eng::log::warn("url: the system could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace fm::platform
