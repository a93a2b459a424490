// LightVariation: a light that breathes, its intensity rising and falling between two values.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
class Light;
}  // namespace eng

namespace fm {

/// One breath (LightIn up to `maxLight`, LightOut back to `minLight`) takes 2 ÷ `speed`
/// seconds of physics time, for as long as the object lives.
class LightVariation : public eng::Component {
public:
    float minLight = 1;
    float maxLight = 5;
    float speed = 1;
    eng::Ref<eng::Light> m_light;

    /// Takes the object's own light and starts breathing in (LightIn).
    void start() override;

    static void describe(eng::TypeInfo<LightVariation>& t);

private:
    /// LightIn then LightOut, over and over, in one sequence (nothing is allocated per breath).
    eng::Sequence Breathe();
    /// Sets the intensity `t` of the way from `from` to `to`.
    void setIntensity(float from, float to, float t);
};

}  // namespace fm
