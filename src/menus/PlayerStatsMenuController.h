// PlayerStatsMenuController: the player statistics panel, filled from the profile on each opening.
#pragma once

#include "ui/UiDialogPanel.h"

#include <string>
#include <vector>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace fm {

/// Every display is optional; an unset one is skipped.
class PlayerStatsMenuController : public UiDialogPanel {
public:
    eng::Ref<eng::Text> nameDisplay;
    eng::Ref<eng::Text> pvDisplay;
    std::string pvPrefix = "HP : ";
    eng::Ref<eng::Text> manaDisplay;
    std::string manaPrefix = "Mana : ";
    eng::Ref<eng::Text> levelDisplay;
    std::string levelPrefix = "Level ";
    eng::Ref<eng::Text> xpDisplay;
    std::string xpPrefix = "Xp : ";
    /// The experience fill; its right edge is placed along its parent's width.
    eng::Ref<eng::RectTransform> progressBarXP;
    eng::Ref<eng::Text> strengthDisplay;
    std::string strengthPrefix = "Strength : ";
    eng::Ref<eng::Text> precisionDisplay;
    std::string precisionPrefix = "Precision : ";
    /// One picture a collectable, in the collectables manager's order: its found picture once
    /// collected, its empty one before; pictures beyond the collectables are hidden.
    std::vector<eng::Ref<eng::Image>> collectableImages;

    /// Re-reads the profile each time the panel opens.
    void OpeningMenu() override;
    /// Nothing to undo when the panel closes.
    void ClosingMenu() override {}

    static void describe(eng::TypeInfo<PlayerStatsMenuController>& t);

private:
    void showXpBar(int xp, int xpToLevelUp);
    void showCollectables();
};

}  // namespace fm
