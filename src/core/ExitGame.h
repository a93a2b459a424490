// ExitGame: the quit confirmation panel's two answers.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ExitGame : public eng::Component {
public:
    eng::Ref<eng::GameObject> confirmationPanel;

    /// Hides the confirmation panel.
    void Cancel();
    /// Ends the game.
    void Confirmation();

    static void describe(eng::TypeInfo<ExitGame>& t);
};

}  // namespace fm
