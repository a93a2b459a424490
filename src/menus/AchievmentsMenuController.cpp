/*
 * Builds the achievements list and keeps it in step with the manager's records. createMenu() makes
 * the rows once, ties each to its record and registers as an observer; UpdateMenu() later copies
 * the records' state into those rows, so it has nothing to refresh until createMenu() has run. A
 * row's index in achievmentsUI is its identity: the reward button is given that index, and
 * CallBack() passes it to ClaimReward(), which pays through the manager and refreshes the list.
 * Moving a row on screen changes only its sibling order, not its index.
 */
#include "menus/AchievmentsMenuController.h"

#include "core/SimpleAchievment.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "menus/AchievmentHighlightController.h"
#include "ui/OnMenuClick.h"

#include <cmath>

namespace fm {

namespace {
using ACHIEVMENT_TYPE = SimpleAchievment::ACHIEVMENT_TYPE;
using REWARD_TYPE = SimpleAchievment::REWARD_TYPE;

eng::GameObject* childAt(eng::GameObject& root, const char* path) {
    eng::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}
// Null when either the child or its component is absent, so a template may lack a part: the row
// then holds an empty Ref, which is tested before use.
template <class T>
T* partAt(eng::GameObject& root, const char* path) {
    eng::GameObject* child = childAt(root, path);
    return child ? child->getComponent<T>() : nullptr;
}
void setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
float fillOf(const SimpleAchievment& ach) {
    return static_cast<float>(ach.Increments) / static_cast<float>(ach.MaxIncrement);
}
}  // namespace

std::string AchievmentsMenuController::progressText(int increments, int maxIncrement) {
    const float fill = static_cast<float>(increments) / static_cast<float>(maxIncrement);
    const float percent = fill * 100;
    // A target of 0 divides to infinity or NaN; it shows as 0 rather than as garbage.
    if (!std::isfinite(percent)) return "0 %";
    // The cast drops the fraction and must follow the finite test, since converting infinity or
    // NaN to an integer is undefined. Nothing caps the share: 12 of 9 reads "133 %".
    return std::to_string(static_cast<long long>(percent)) + " %";
}

void AchievmentsMenuController::Init() {
    setActive(firstUnlockIndicator, false);
}

void AchievmentsMenuController::createMenu() {
    // A parent set in the scene wins; otherwise the badge text's own parent is taken, so that
    // hiding it hides the text together with whatever surrounds it.
    if (!unlockIndicatorParent)
        if (eng::Text* badge = unlockIndicator.get())
            if (eng::Transform* parent = badge->transform().parent())
                unlockIndicatorParent.reset(&parent->gameObject());
    AchievmentManager* manager = registryManager<AchievmentManager>(world());
    const eng::GameObject* rowTemplate = itemTemplate.get();
    eng::GameObject* content = ViewportContent.get();
    if (manager && rowTemplate && content) {
        for (std::size_t i = 0; i < manager->Achievments.size(); ++i) {
            // Taken by reference because the row keeps a pointer to this very record. The
            // manager's list must therefore leave its records in place for as long as the rows
            // exist.
            SimpleAchievment& ach = manager->Achievments[i];
            eng::GameObject& row = world().instantiate(*rowTemplate, &content->transform());
            row.transform().setLocalScale({1, 1, 1});
            const int index = static_cast<int>(i);
            achievmentsUI.push_back(createNewAchievmentUI(row, ach, index, index));
            // A hidden achievement still gets a row, only inactive. This keeps row indices equal
            // to the manager's indices and lets updateRow() show the row once the achievement
            // becomes visible.
            if (ach.isVisible)
                ++ObjectsCount;
            else
                row.setActive(false);
            // Paired with removeObserver() in onDisable(), which uses the same Id.
            manager->addObserver(this, ach.Id);
        }
    }
    updateUnlockIndicator();
}

AchievmentsMenuController::AchievmentUI AchievmentsMenuController::createNewAchievmentUI(
    eng::GameObject& row, SimpleAchievment& associatedAchievment, int index,
    int scrollViewPortIndex) {
    row.setName("Ach." + associatedAchievment.Id);
    AchievmentUI ui;
    ui.AchUI.reset(&row);
    ui.AchUIImage.reset(row.getComponent<eng::Image>());
    ui.image.reset(partAt<eng::Image>(row, "Image"));
    ui.Title.reset(partAt<eng::Text>(row, "Title"));
    ui.Description.reset(partAt<eng::Text>(row, "Description"));
    ui.Reward.reset(partAt<eng::Text>(row, "Reward/Text"));
    ui.RewardImage.reset(partAt<eng::Image>(row, "Reward/Image"));
    ui.RewardButton.reset(partAt<eng::Button>(row, "Reward/RewardButton"));
    ui.Obstruction.reset(childAt(row, "Obstruction"));
    ui.ProgressionBack.reset(childAt(row, "ProgressionBack"));
    ui.Progression.reset(partAt<eng::Image>(row, "ProgressionBack/Progression"));
    ui.Highlight.reset(childAt(row, "Highlight"));
    ui.highlightController.reset(partAt<AchievmentHighlightController>(row, "Highlight"));
    ui.Checked.reset(childAt(row, "Checked"));
    ui.AssociatedAchievment = &associatedAchievment;
    if (AchievmentHighlightController* highlight = ui.highlightController.get()) {
        const eng::RectTransform* window = viewPortContentRect.get();
        // Rows that fit are the window height over one row's pitch: 600 high with a spacing of 20
        // and an item size of 130 gives 4. Without a window the height is 0, and the highlight
        // then stays unlit.
        const float h = window ? window->rect().height() : 0;
        highlight->setParameters(scrollViewPortIndex,
                                 h / (layoutAlignmentSpacing + defaultItemSize));
    }
    if (eng::Button* button = ui.RewardButton.get())
        if (OnMenuClick* click = button->getComponent<OnMenuClick>()) {
            click->SetMenuController(this);
            // This index comes back through CallBack() and must be the row's place in
            // achievmentsUI.
            click->SetId(index);
        }
    return ui;
}

void AchievmentsMenuController::updateUnlockIndicator() {
    AchievmentManager* manager = registryManager<AchievmentManager>(world());
    if (!manager) return;
    int unclaimed = 0;
    int unlocked = 0;
    for (const SimpleAchievment& ach : manager->Achievments) {
        // The badge leaves out hidden achievements, while the title's count below includes them: 5
        // unlocked, of which 1 is hidden and 2 are claimed and visible, give a badge of 2 but a
        // title count of 5.
        if (ach.isUnlock && !ach.isClaimed && ach.isVisible) ++unclaimed;
        if (ach.isUnlock) ++unlocked;
    }
    if (unclaimed == 0) {
        setActive(unlockIndicatorParent, false);
        setActive(firstUnlockIndicator, false);
    } else {
        if (eng::Text* badge = unlockIndicator.get()) badge->setText(std::to_string(unclaimed));
        setActive(unlockIndicatorParent, true);
        // The pointer appears only until the manager records that it has been shown;
        // retireFirstUnlockPointer() makes that record.
        if (!manager->haveShownFirstUnlockMessage) setActive(firstUnlockIndicator, true);
    }
    if (eng::Text* title = titleText.get())
        title->setText(traduction(world(), "Achievments") + " (" + std::to_string(unlocked) + "/" +
                       std::to_string(manager->Achievments.size()) + ")");
}

void AchievmentsMenuController::OpeningMenu() {
    if (scrollRect) startSequence(BlockScrollRect());
    UpdateMenu();
}

void AchievmentsMenuController::retireFirstUnlockPointer() {
    eng::GameObject* pointer = firstUnlockIndicator.get();
    // Only a pointer that was actually on is retired. Opening the menu before anything is unlocked
    // leaves the message unspent for the first real unlock.
    if (!pointer || !pointer->activeSelf()) return;
    pointer->setActive(false);
    if (auto* manager = registryManager<AchievmentManager>(world()))
        manager->setFirstUnlockMessageShown();
}

void AchievmentsMenuController::UpdateMenu() {
    retireFirstUnlockPointer();
    InitViewPortSize();
    // updateRow() adds one for each visible row, so the count has to restart here or it would grow
    // with every refresh. It is complete by the time UpdateViewPortSize() runs.
    ObjectsCount = 0;
    for (AchievmentUI& ui : achievmentsUI)
        updateRow(ui);
    UpdateViewPortSize();
}

void AchievmentsMenuController::updateRow(AchievmentUI& ui) {
    const SimpleAchievment* ach = ui.AssociatedAchievment;
    eng::GameObject* row = ui.AchUI.get();
    if (!ach || !row) return;
    row->setActive(ach->isVisible);
    if (ach->isVisible) ++ObjectsCount;
    const AchievmentManager* manager = registryManager<AchievmentManager>(world());
    if (eng::Text* title = ui.Title.get()) title->setText(traduction(world(), ach->Name));
    if (eng::Text* reward = ui.Reward.get()) reward->setText(std::to_string(ach->rewardAmount));
    if (eng::Image* picture = ui.RewardImage.get(); picture && manager)
        picture->setSprite(ach->RewardType == REWARD_TYPE::COINS ? manager->rewardCoins.asset
                                                                 : manager->rewardPoints.asset);
    eng::Button* button = ui.RewardButton.get();
    // The unlocked state is applied first and the claimed state after it, because a claimed row
    // overrides the highlight and the button set here. Swapping the two blocks would light claimed
    // rows again.
    if (ach->isUnlock) {
        setActive(ui.Obstruction, false);
        setActive(ui.Highlight, true);
        if (eng::Image* back = ui.AchUIImage.get()) back->color = highlightedColor;
        if (button) {
            button->gameObject().setActive(true);
            button->setInteractable(true);
        }
    } else {
        setActive(ui.Obstruction, true);
        if (eng::Image* back = ui.AchUIImage.get()) back->color = normalColor;
        if (button) button->setInteractable(false);
    }
    if (ach->isClaimed) {
        setActive(ui.Checked, true);
        setActive(ui.Highlight, false);
        if (button) {
            button->setInteractable(false);
            button->gameObject().setActive(false);
        }
        // Rows are visited in index order, so claimed ones collect at the end in that order: of
        // rows 0 to 4 with 1 and 3 claimed, the list reads 0, 2, 4, 1, 3.
        row->transform().setAsLastSibling();
    } else {
        setActive(ui.Checked, false);
        // A locked row shows its button too, but the branch above has made it not interactable.
        if (button) button->gameObject().setActive(true);
    }
    const bool incremental = ach->Type == ACHIEVMENT_TYPE::INCREMENTAL;
    setActive(ui.ProgressionBack, incremental);
    // The fill is computed only for incremental achievements, so the target of any other type is
    // never divided by.
    if (eng::Image* bar = ui.Progression.get()) bar->setFillAmount(incremental ? fillOf(*ach) : 0);
    if (eng::Text* description = ui.Description.get())
        description->setText(incremental ? progressText(ach->Increments, ach->MaxIncrement) : "");
}

void AchievmentsMenuController::ClaimReward(int index_p) {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (index_p < 0 || static_cast<std::size_t>(index_p) >= achievmentsUI.size()) return;
    AchievmentUI& ui = achievmentsUI[static_cast<std::size_t>(index_p)];
    SimpleAchievment* ach = ui.AssociatedAchievment;
    // Stops a second click on the same row from paying the reward twice.
    if (!ach || ach->isClaimed) return;
    AchievmentManager* manager = registryManager<AchievmentManager>(world());
    if (!manager) return;
    manager->claimAndRewardAchievment(*ach);
    UpdateMenu();
    updateUnlockIndicator();
    // UpdateMenu() has just put the claimed rows in index order; this moves the new one behind
    // them. The next refresh returns it to its index order.
    if (eng::GameObject* row = ui.AchUI.get()) row->transform().setAsLastSibling();
}

void AchievmentsMenuController::onDisable() {
    AchievmentManager* manager = registryManager<AchievmentManager>(world());
    if (!manager) return;
    // Ends the registrations made in createMenu(), Id by Id, so the manager stops notifying a
    // disabled menu.
    for (const AchievmentUI& ui : achievmentsUI)
        if (ui.AssociatedAchievment) manager->removeObserver(this, ui.AssociatedAchievment->Id);
}

void AchievmentsMenuController::describe(eng::TypeInfo<AchievmentsMenuController>& t) {
    t.base<MenuController>()
        .field("titleText", &AchievmentsMenuController::titleText)
        .field("unlockIndicator", &AchievmentsMenuController::unlockIndicator)
        .field("firstUnlockIndicator", &AchievmentsMenuController::firstUnlockIndicator)
        .field("normalColor", &AchievmentsMenuController::normalColor)
        .field("highlightedColor", &AchievmentsMenuController::highlightedColor)
        .field("unlockIndicatorParent", &AchievmentsMenuController::unlockIndicatorParent)
        .method("ClaimReward", &AchievmentsMenuController::ClaimReward)
        .method("CallBack", &AchievmentsMenuController::CallBack)
        .method("UseObject", &AchievmentsMenuController::UseObject);
}

}  // namespace fm
