#include "world/WorldAudioTypes.h"

#include "engine/scene/reflection.h"
#include "world/AudioSourceManager.h"
#include "world/PlaySoundController.h"
#include "world/RegisterButtonsClickSound.h"
#include "world/SoundManager.h"

namespace fm {

void registerWorldAudioTypes(eng::TypeRegistry& types) {
    types.add<SoundManager>("SoundManager");
    types.add<PlaySoundController>("PlaySoundController");
    types.add<AudioSourceManager>("AudioSourceManager");
    types.add<RegisterButtonsClickSound>("RegisterButtonsClickSound");
}

}  // namespace fm
