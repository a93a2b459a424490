// AchievmentsMenuController: the achievements list: one row per achievement with its progress,
// reward and claim button, the unclaimed badge and the one-time pointer to it.
#pragma once

#include "base/maths.h"
#include "core/IObserver.h"
#include "engine/scene/ref.h"
#include "ui/IMenuCallback.h"
#include "ui/MenuController.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace fm {

class AchievmentHighlightController;
struct SimpleAchievment;

/// Rows are built once, in the order of AchievmentManager.Achievments, and refreshed on every
/// opening and claim; claimed rows go to the end of the list with their check mark.
class AchievmentsMenuController : public MenuController, public IObserver, public IMenuCallback {
public:
    /// The parts of one row, found by child path in the row template.
    struct AchievmentUI {
        eng::Ref<eng::GameObject> AchUI;
        eng::Ref<eng::Image> AchUIImage;
        eng::Ref<eng::Image> image;
        eng::Ref<eng::Image> Progression;
        eng::Ref<eng::GameObject> ProgressionBack;
        eng::Ref<eng::GameObject> Highlight;
        eng::Ref<AchievmentHighlightController> highlightController;
        eng::Ref<eng::Text> Title;
        eng::Ref<eng::Text> Description;
        eng::Ref<eng::Text> Reward;
        eng::Ref<eng::Button> RewardButton;
        eng::Ref<eng::Image> RewardImage;
        eng::Ref<eng::GameObject> Obstruction;
        eng::Ref<eng::GameObject> Checked;
        /// A record of the achievements manager, which outlives every menu.
        SimpleAchievment* AssociatedAchievment = nullptr;
    };

    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Text> unlockIndicator;
    eng::Ref<eng::GameObject> firstUnlockIndicator;
    eng::Color normalColor = eng::Color::white();
    eng::Color highlightedColor = eng::Color::white();
    eng::Ref<eng::GameObject> unlockIndicatorParent;
    std::vector<AchievmentUI> achievmentsUI;

    /// "7 of 9" reads "77 %": the integer part of the filled share.
    static std::string progressText(int increments, int maxIncrement);

    /// Hides the one-time pointer.
    void Init() override;
    /// One row per achievement, each listened to under its Id; then the badge and title.
    void createMenu() override;
    /// Holds the list at its start, then refreshes the rows.
    void OpeningMenu() override;
    /// Refreshes every row; the first opening with the pointer shown retires it for good.
    void UpdateMenu() override;

    /// Pays an unclaimed reward and sends its row to the end of the list.
    void ClaimReward(int index_p);
    void CallBack(int index_p) override { ClaimReward(index_p); }
    void UseObject(int) override {}
    void ScrollValueChanged(eng::Vec2) {}
    /// An achievement changed elsewhere: the badge and title are recounted.
    void UpdateFromChange(const std::optional<std::string>&) override { updateUnlockIndicator(); }
    void onDisable() override;

    static void describe(eng::TypeInfo<AchievmentsMenuController>& t);

private:
    AchievmentUI createNewAchievmentUI(eng::GameObject& row, SimpleAchievment& associatedAchievment,
                                       int index, int scrollViewPortIndex);
    void updateUnlockIndicator();
    void updateRow(AchievmentUI& ui);
    void retireFirstUnlockPointer();
};

}  // namespace fm
