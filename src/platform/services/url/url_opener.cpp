/*
 * Checks an address's scheme and characters before the implementation's openChecked() sees it.
 */
#include "platform/services/url/url_opener.h"

#include "base/log.h"

#include <algorithm>
#include <string_view>

namespace fm::platform {

bool isOpenableUrl(const std::string& url) {
    std::string_view rest(url);
    for (std::string_view scheme : {"http://", "https://"}) {
        if (rest.substr(0, scheme.size()) == scheme && rest.size() > scheme.size()) {
            return std::none_of(url.begin(), url.end(), [](char c) {
                // Without the cast, UTF-8 bytes would be negative where char is signed and count
                // as control characters.
                return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
            });
        }
    }
    return false;
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        eng::log::warn(
            "url: refusing to open \"{}\": only http:// and https:// addresses are "
            "opened; set the address in the scene",
            url);
        return false;
    }
    return openChecked(url);
}

}  // namespace fm::platform
