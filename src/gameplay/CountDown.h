// CountDown: the ready/go panel at the start of a level and the level's countdown timer.
#pragma once

#include "base/maths.h"
#include "core/IObserver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ArcherLevelController;

/// The timer ticks once a second in scaled time, so the pause panel stops it. It stops for
/// good when the session ends.
class CountDown : public eng::Component, public IObserver {
public:
    eng::Ref<eng::GameObject> timerPanel;
    eng::Ref<eng::Text> timerDisplay;
    int minutes = 0;
    int seconds = 0;
    eng::Color almostFinish{1, 0, 0, 1};
    int secondsBeforeAlmostFinished = 15;
    int bitFrequenceSec = 3;
    eng::AssetRef<eng::AudioClip> alertSound;
    eng::AssetRef<eng::AudioClip> timeoutSound;
    eng::Ref<eng::GameObject> readyPanel;
    eng::Ref<eng::Text> readyText;
    bool autoStart = false;
    eng::Ref<ArcherLevelController> levelController;
    int bipSoundCount = 0;

    /// Hears the session's last arrow and end; shows the time limit (or hides the panel
    /// without one).
    void start() override;
    void onDestroy() override;
    /// "sessionFinished" stops the timer for good.
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    /// Starts the ready/go sequence, then the timer when the level has a time limit.
    void StartCountDown();
    /// Stops the timer, noting whether it was running.
    void Pause();
    /// A fresh timer when Pause stopped a running one; its first step does not count, so the
    /// second in progress is lost. Nothing once the session or the time is over.
    void Resume();
    /// Time out: the panel, the sound and the session's end 1.7 s later.
    void Finish();
    void FinishNoMoreArrows();

    /// "Time 01:15" for 75 s.
    static std::string timeText(int minutes, int seconds);

    static void describe(eng::TypeInfo<CountDown>& t);

private:
    eng::Sequence startingTimer();
    eng::Sequence timer();
    void tick();
    void stopTimer();
    void showTime();
    void showEndPanel(const std::string& key);
    int timeLimit() const;
    eng::SequenceHandle timer_;
    /// The session or the time is over: the timer never runs again.
    bool over_ = false;
    /// Pause stopped a running timer, which Resume brings back.
    bool pausedWhileRunning_ = false;
};

}  // namespace fm
