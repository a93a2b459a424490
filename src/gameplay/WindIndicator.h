// WindIndicator: the HUD's wind gauge: an arrow turned the way the wind blows as the camera
// sees it, and its strength in m/s; hidden in a level without wind.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class Wind;

class WindIndicator : public eng::Component {
public:
    /// The gauge shown or hidden as a whole.
    eng::Ref<eng::GameObject> panel;
    /// Turned about its own z; drawn pointing right at rest.
    eng::Ref<eng::GameObject> pointer;
    eng::Ref<eng::Text> speed;

    void start() override;
    void update() override;

    /// Degrees to turn a right-pointing sprite (counter-clockwise on screen) so it points the
    /// way a wind heading `windHeading` blows, seen by a camera heading `cameraHeading`.
    static float screenAngle(float windHeading, float cameraHeading);
    /// "6.0 m/s".
    static void speedText(float metresPerSecond, char* out, int size);

    static void describe(eng::TypeInfo<WindIndicator>& t);

private:
    float cameraHeading() const;

    eng::Ref<Wind> wind_;
    int shownTenths_ = -1;
};

}  // namespace fm
