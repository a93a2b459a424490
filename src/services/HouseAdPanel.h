// HouseAdPanel: the full-screen panel on which the house ad network's ad is shown, with its
// countdown and a close button.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class Button;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Shows `panel` while the house network has an ad on screen and hides it after. Closing
/// before the countdown ends skips the ad (a rewarded video then pays nothing).
class HouseAdPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> adText;
    eng::Ref<eng::Text> countdownText;
    /// Optional; its clicks close the ad.
    eng::Ref<eng::Button> closeButton;

    void start() override;
    /// Follows the network's ad: shows or hides the panel, and the seconds left when they change.
    void update() override;
    /// The player closes the ad.
    void Close();

    static void describe(eng::TypeInfo<HouseAdPanel>& t);

private:
    void show(bool on);
    int shownSeconds_ = -1;
    bool visible_ = false;
};

}  // namespace fm
