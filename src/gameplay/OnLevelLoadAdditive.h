// OnLevelLoadAdditive: the level's start-up: tells the scenes manager the level has arrived,
// fades in, removes the level's fader and starts the session after the fade.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ScreenFaderInOut;

class OnLevelLoadAdditive : public eng::Component {
public:
    /// The level scene's own fader (it is removed after the fade). Unset counts as a 0 s fade.
    eng::Ref<ScreenFaderInOut> sc;
    float fadeInDelay = 1;
    float startSessionDelay = 0;
    bool autoStartSession = true;

    void start() override;
    /// StartSession on the session of this object.
    void startLevelSession();

    static void describe(eng::TypeInfo<OnLevelLoadAdditive>& t);

private:
    void removeFader(ScreenFaderInOut& fader, float after);
};

}  // namespace fm
