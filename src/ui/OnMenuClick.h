// OnMenuClick: a list row's button that reports its row index to the menu owning the list.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class IMenuCallback;

class OnMenuClick : public eng::Component {
public:
    int Index = 0;
    eng::Ref<IMenuCallback> menuController;

    /// Listens to the clicks of the button on its own object.
    void start() override;

    void SetId(int id_p) { Index = id_p; }
    int GetId() const { return Index; }
    void SetMenuController(IMenuCallback* controller);
    /// The row was clicked: the menu's CallBack(Index).
    void OnClick();
    /// The row's second button: the menu's UseObject(Index).
    void OnUseObject();

    static void describe(eng::TypeInfo<OnMenuClick>& t);
};

}  // namespace fm
