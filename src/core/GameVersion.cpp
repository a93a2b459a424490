/*
 * Writes the application's version on the label once at start; without a label it does nothing.
 */
#include "core/GameVersion.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"
#include "platform/device/device.h"

namespace fm {

void GameVersion::start() {
    if (eng::Text* t = _text.get()) t->setText("Version " + platform::applicationVersion());
}

void GameVersion::describe(eng::TypeInfo<GameVersion>& t) {
    t.field("_text", &GameVersion::_text);
}

}  // namespace fm
