/*
 * Forms the common part of a scrolling list menu with an optional description pane. start measures
 * the rows and finds the pane's parts, then lets Init and createMenu build the list from them.
 * Selecting a row records its id and object together, and the pane and the use button work from
 * that object. Closing the menu clears the selection, so the next opening starts with none.
 */
#include "ui/MenuController.h"

#include "core/AbstractObject.h"
#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "engine/uikit/scroll_rect.h"
#include "engine/uikit/text.h"

#include <cmath>

namespace fm {

namespace {
// Finds a component by the child path below root; a path that leads nowhere gives null, so a pane
// may lack some parts.
template <class T>
T* partAt(eng::GameObject& root, const char* path) {
    eng::Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}
}  // namespace

void MenuController::start() {
    // As a basic menu, opening it again while it is displayed closes it, by the rule in
    // CancelButtonController.
    UIType = UI_TYPE::BASIC_MENU;
    readRowSize();
    if (eng::GameObject* content = ViewportContent.get()) {
        // viewPortRect is the content object's own rectangle, the one resized below;
        // viewPortContentRect belongs to the content's parent.
        viewPortRect.reset(content->getComponent<eng::RectTransform>());
        eng::GameObject* window = content->parent();
        viewPortContentRect.reset(window ? window->getComponent<eng::RectTransform>() : nullptr);
    }
    findDescriptionParts();
    // These run last, so that building the list can rely on the row size, spacing and references
    // found above.
    Init();
    createMenu();
}

void MenuController::readRowSize() {
    // Axis 1 is the height and 0 the width, whichever the list runs along.
    const int axis = alignment == LAYOUT::VERTICAL ? 1 : 0;
    eng::GameObject* row = itemTemplate.get();
    const auto* element = row ? row->getComponent<eng::LayoutElement>() : nullptr;
    // A row without a minimum size along the list keeps the default.
    if (element && element->min(axis) >= 0) defaultItemSize = element->min(axis);

    eng::GameObject* content = ViewportContent.get();
    if (!content) return;
    const eng::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (alignment == LAYOUT::VERTICAL)
        group = content->getComponent<eng::VerticalLayoutGroup>();
    else
        group = content->getComponent<eng::HorizontalLayoutGroup>();
    // Without a layout group of the matching direction the spacing keeps its present value.
    if (group) layoutAlignmentSpacing = group->spacing;
}

void MenuController::findDescriptionParts() {
    eng::GameObject* pane = DescriptionMenu.get();
    if (!pane) return;
    if (eng::Transform* model = pane->transform().find("LeftPart/3DModel")) {
        SelectedItem3DModelParent.reset(model);
        SelectedItem3DModelParentImage.reset(model->gameObject().getComponent<eng::Image>());
    }
    SelectedItemTitle.reset(partAt<eng::Text>(*pane, "LeftPart/Title"));
    SelectedItemDescription.reset(partAt<eng::Text>(*pane, "RightPart/Description"));
    SelectedItemUseButton.reset(partAt<eng::Button>(*pane, "RightPart/LowerPart/ButtonUse"));
    // Hidden until SelectItem shows it for a chosen row.
    pane->setActive(false);
}

void MenuController::showDescriptionMenu(bool shown) {
    if (eng::GameObject* pane = DescriptionMenu.get()) pane->setActive(shown);
}

void MenuController::OpeningMenu() {
    UpdateMenu();
}

void MenuController::ClosingMenu() {
    showDescriptionMenu(false);
    selectedObject = nullptr;
    // Back to -1, or choosing the same row after reopening would be ignored as already selected.
    selectedItemId = -1;
}

void MenuController::UpdateDescriptionMenu() {
    if (!selectedObject) return;
    if (eng::Text* title = SelectedItemTitle.get()) title->setText(selectedObject->Name);
    if (eng::Text* description = SelectedItemDescription.get())
        description->setText(selectedObject->Description);
}

void MenuController::SelectItem(int Id_p) {
    if (Id_p == selectedItemId) return;
    // Called while selectedItemId still holds the previous row, so both the old and the new id are
    // known during the call.
    HighlightSelectedItem(Id_p);
    selectedItemId = Id_p;
    selectedObject = getSelectedObject(Id_p);
    // A menu without a pane still records the selection, so UseSelectedItem works there too.
    if (!DescriptionMenu) return;
    // The id -1 means no selection and hides the pane.
    if (Id_p == -1) {
        showDescriptionMenu(false);
        return;
    }
    // Records carry no picture of their own, so the pane's image shows none.
    if (eng::Image* image = SelectedItem3DModelParentImage.get()) image->setSprite(nullptr);
    showDescriptionMenu(true);
    UpdateDescriptionMenu();
}

void MenuController::UseSelectedItem() {
    if (!selectedObject) return;
    if (GameManager* gm = gameManagerOf(world()); gm && gm->enableDebugLog)
        gm->Log(name(), "Use item : " + selectedObject->Name);
    selectedObject->UseItem(world());
}

void MenuController::InitViewPortSize() {
    // Takes back the growth from UpdateViewPortSize, so it belongs before each new sizing.
    if (eng::RectTransform* content = viewPortRect.get()) content->sizeDelta = {0, 0};
}

// Adds room for all lines to the content's current length. The current length is part of the sum,
// so a second call without InitViewPortSize in between adds the lines again.
void MenuController::UpdateViewPortSize() {
    eng::RectTransform* content = viewPortRect.get();
    if (!content) return;
    // A count of zero or less is taken as one item per line, which also keeps the division below
    // valid.
    const int perLine = RowCollumnCount > 0 ? RowCollumnCount : 1;
    // A partly filled line takes a full one: 7 objects at 3 per line need 3 lines, which at a size
    // of 100 and a spacing of 10 add 330.
    const float lines = std::ceil(static_cast<float>(ObjectsCount) / static_cast<float>(perLine));
    const float grown = lines * (defaultItemSize + layoutAlignmentSpacing);
    const eng::Rect current = content->rect();
    if (alignment == LAYOUT::VERTICAL)
        content->sizeDelta = {0, current.height() + grown};
    else
        content->sizeDelta = {current.width() + grown, 0};
}

void MenuController::scrollToStart() {
    eng::ScrollRect* scroll = scrollRect.get();
    if (!scroll) return;
    // The start is 1 for a vertical list but 0 for a horizontal one.
    if (alignment == LAYOUT::VERTICAL)
        scroll->setVerticalNormalizedPosition(1);
    else
        scroll->setHorizontalNormalizedPosition(0);
}

eng::Sequence MenuController::BlockScrollRect() {
    if (scrollRect) {
        float elapsed = 0;
        // Setting the position once is not enough here: it is set again each fixed step until
        // kScrollHoldTime has passed, and at least once however short that time is.
        do {
            scrollToStart();
            co_await eng::Wait::fixedStep();
            elapsed += eng::Time::deltaTime();
        } while (elapsed < kScrollHoldTime);
    }
    // Reached without a scroll rect too, so the sequence lasts at least one frame in either case.
    co_await eng::Wait::frame();
}

void MenuController::describe(eng::TypeInfo<MenuController>& t) {
    t.base<UiDialogPanel>()
        .field("itemTemplate", &MenuController::itemTemplate)
        .field("ViewportContent", &MenuController::ViewportContent)
        .field("scrollRect", &MenuController::scrollRect)
        .field("DescriptionMenu", &MenuController::DescriptionMenu)
        .field("alignment", &MenuController::alignment, {"HORIZONTAL", "VERTICAL"})
        .field("RowCollumnCount", &MenuController::RowCollumnCount)
        .field("selectedItemColor", &MenuController::selectedItemColor)
        .field("normalItemColor", &MenuController::normalItemColor)
        .field("defaultItemSize", &MenuController::defaultItemSize)
        .field("SelectedItem3DModel", &MenuController::SelectedItem3DModel)
        .method("SelectItem", &MenuController::SelectItem)
        .method("UseSelectedItem", &MenuController::UseSelectedItem);
}

}  // namespace fm
