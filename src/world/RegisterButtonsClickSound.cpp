#include "world/RegisterButtonsClickSound.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "world/SoundManager.h"

namespace fm {

void RegisterButtonsClickSound::start() {
    SoundManager* sound = SoundManager::of(world());
    if (!sound) return;
    eng::Ref<SoundManager> target(sound);
    // Owned by the sound manager: the listener goes quiet if the manager is ever destroyed.
    for (eng::Button* button : world().findObjectsOfType<eng::Button>())
        button->onClick.addListener(*sound, [target] {
            if (SoundManager* s = target.get()) s->playMenuClick();
        });
}

}  // namespace fm
