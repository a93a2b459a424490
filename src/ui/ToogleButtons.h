// ToogleButtons: a row of tab buttons of which one shows as selected.
#pragma once

#include "base/maths.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/uikit/sprite.h"

#include <vector>

namespace eng {
class Button;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The selected button wears `selectedButton` at full scale, the others `normalButton` at
/// `unselectedSize`.
class ToogleButtons : public eng::Component {
public:
    std::vector<eng::Ref<eng::Button>> buttons;
    eng::AssetRef<eng::Sprite> normalButton;
    eng::AssetRef<eng::Sprite> selectedButton;
    int selectedId = 0;
    eng::Vec3 unselectedSize{0.85f, 0.85f, 0.85f};

    void start() override;
    /// The previous button goes back to normal and button `id` becomes the selected one.
    void SelectButton(int id);

    static void describe(eng::TypeInfo<ToogleButtons>& t);

private:
    void look(int id, bool selected);
};

}  // namespace fm
