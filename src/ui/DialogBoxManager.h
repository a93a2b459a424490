// DialogBoxManager: the scene's two message boxes, the OK box and the yes/no box.
#pragma once

#include "core/ICoinsEffect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class IInputAnswer;
class InfoDisplayController;

/// One per scene. Callers test instance() for none: a scene without boxes shows nothing.
class DialogBoxManager : public eng::Component, public ICoinsEffect {
public:
    eng::Ref<InfoDisplayController> yesNoDialogBox;
    eng::Ref<InfoDisplayController> okDialogBox;

    /// The scene's box manager, found by type on first use and kept until it no longer exists
    /// (after a scene change); nullptr when the scene has none.
    static DialogBoxManager* instance(eng::World& world);

    /// Creates the World's UI record now, while the scene loads: a button press asking for the
    /// boxes must not add a subsystem while the World is walking its subsystems' input.
    void awake() override;

    /// Shows `message` in the OK box, which answers no one.
    void ShowOkMessage(const std::string& message);
    /// The coin reward's message on the OK box, with a burst of coins from the box.
    void ShowCoinsEffect(const std::string& message) override;
    /// Asks `question` in the yes/no box; the answer goes to `asker`.
    void AskYesNo(const std::string& question, IInputAnswer& asker);

    static void describe(eng::TypeInfo<DialogBoxManager>& t);
};

}  // namespace fm
