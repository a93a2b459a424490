/*
 * Enters the five audio components in the type registry handed in, each under its class name, so
 * that scene data can name them; the full headers are needed for the template calls.
 */
#include "world/WorldAudioTypes.h"

#include "engine/scene/reflection.h"
#include "world/AudioSourceManager.h"
#include "world/PlaySoundController.h"
#include "world/RegisterButtonsClickSound.h"
#include "world/SoundManager.h"
#include "world/StageAudio.h"

namespace fm {

void registerWorldAudioTypes(eng::TypeRegistry& types) {
    types.add<SoundManager>("SoundManager");
    types.add<PlaySoundController>("PlaySoundController");
    types.add<AudioSourceManager>("AudioSourceManager");
    types.add<RegisterButtonsClickSound>("RegisterButtonsClickSound");
    types.add<StageAudio>("StageAudio");
}

}  // namespace fm
