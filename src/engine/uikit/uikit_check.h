// The UI kit's part of --check-data: sprite names in scenes resolve, and data/ui files load.
// Header-only so the UI library does not depend on the application layer.
#pragma once

#include "engine/startup/data_check.h"
#include "engine/uikit/uikit_types.h"

namespace eng {

inline void addUikitChecks(DataCheck& check) {
    check.addWorldSetup(registerSpriteLoader);
    check.addValidator("ui/", checkUiFile);
}

}  // namespace eng
