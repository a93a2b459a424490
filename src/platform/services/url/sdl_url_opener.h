// SdlUrlOpener: the desktop's URL opener, through SDL (which hands the address to the system).
#pragma once

#include "platform/services/url/url_opener.h"

namespace fm::platform {

class SdlUrlOpener final : public UrlOpener {
protected:
    bool openChecked(const std::string& url) override;
};

}  // namespace fm::platform
