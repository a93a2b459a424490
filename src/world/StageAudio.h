// StageAudio: picks a level's music loop and ambience bed by the stage the level belongs to,
// and fades them out when the game leaves the scene.
#pragma once

#include "core/SimpleLevel.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class PlaySoundController;

/// Sits beside the music's AudioSource and PlaySoundController: on awake it gives the source
/// the stage's loop (before the controller starts it) and starts the ambience; when a scene
/// load begins it fades both out, in step with the screen fader.
class StageAudio : public eng::Component {
public:
    /// One music loop and one ambience bed per stage, first stage first; a stage beyond the
    /// lists takes their last entry, a scene that is no level the first.
    std::vector<eng::AssetRef<eng::AudioClip>> music;
    std::vector<eng::AssetRef<eng::AudioClip>> ambience;
    /// Plays the ambience bed, looped; none when unset.
    eng::Ref<eng::AudioSource> ambienceSource;
    /// The stage to use; -1 reads it from the level registry by this scene's name.
    int stage = -1;
    /// Seconds the ambience takes to come in and to go when the scene is left.
    float ambienceFadeIn = 2;
    float fadeOut = 0.25f;

    void awake() override;
    void start() override;
    void update() override;

    /// The stage (from 0) of the level whose scene is `sceneName`, or -1 when none is: levels
    /// are grouped by id, GameStage::LevelsPerStage to a stage.
    static int stageOf(const std::vector<SimpleLevel>& levels, const std::string& sceneName);
    /// The list entry for `stage` in a list of `count` (count > 0).
    static std::size_t entryFor(int stage, std::size_t count);

    /// The stage chosen on awake.
    int chosenStage() const { return chosen_; }

    static void describe(eng::TypeInfo<StageAudio>& t);

private:
    int findStage();
    void beginLeaving();

    int chosen_ = 0;
    float ambienceVolume_ = 1;  // the source's own volume, reached after the fade in
    float ambienceLevel_ = 0;   // 0 to 1 of it
    bool leaving_ = false;
};

}  // namespace fm
