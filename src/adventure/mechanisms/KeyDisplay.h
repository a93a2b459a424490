// KeyDisplay: the HUD panel that shows the magic key while the player holds it.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
class Image;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Listens to the inventory for the key item alone; without a registry it does nothing.
class KeyDisplay : public eng::Component, public IObserver {
public:
    /// The inventory item id of the magic key.
    static constexpr int MAGIC_KEY_ID = 5;

    /// Shown while the inventory holds the key.
    eng::Ref<eng::GameObject> panel;
    /// Takes the key item's picture.
    eng::Ref<eng::Image> keyImage;

    void start() override;
    void onDisable() override;
    void updateUI();
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    static void describe(eng::TypeInfo<KeyDisplay>& t);
};

}  // namespace fm
