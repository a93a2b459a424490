// AudioListener: the ears of the scene; 3D sources are heard from its transform.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class AudioSystem;

/// The game puts one on the main camera. With several enabled, the last enabled one hears.
class AudioListener final : public Component {
public:
    static void describe(TypeInfo<AudioListener>& t);

    void onEnable() override;
    void onDisable() override;

private:
    AudioSystem* system_ = nullptr;
};

}  // namespace eng
