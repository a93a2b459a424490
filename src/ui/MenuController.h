// MenuController: a panel holding a scrollable list of rows and an optional description pane.
#pragma once

#include "base/maths.h"
#include "engine/scene/templates.h"
#include "ui/UiDialogPanel.h"

namespace eng {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace eng

namespace fm {

struct AbstractObject;

/// Subclasses fill the rows (Init, createMenu, UpdateMenu), map a row id to its record
/// (getSelectedObject) and mark the selected row (HighlightSelectedItem).
class MenuController : public UiDialogPanel {
public:
    enum class LAYOUT { HORIZONTAL = 0, VERTICAL = 1 };

    static constexpr float kScrollHoldTime = 0.5f;

    eng::TemplateRef itemTemplate;
    eng::Ref<eng::GameObject> ViewportContent;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> DescriptionMenu;
    LAYOUT alignment = LAYOUT::VERTICAL;
    int RowCollumnCount = 1;
    eng::Color selectedItemColor = eng::Color::white();
    eng::Color normalItemColor = eng::Color::white();
    eng::Ref<eng::RectTransform> viewPortRect;
    eng::Ref<eng::RectTransform> viewPortContentRect;
    float layoutAlignmentSpacing = 0;
    float defaultItemSize = 80;
    eng::Ref<eng::Transform> SelectedItem3DModelParent;
    eng::Ref<eng::Image> SelectedItem3DModelParentImage;
    eng::Ref<eng::GameObject> SelectedItem3DModel;
    eng::Ref<eng::Text> SelectedItemTitle;
    eng::Ref<eng::Text> SelectedItemDescription;
    eng::Ref<eng::Button> SelectedItemUseButton;
    int ObjectsCount = 0;
    /// A record owned by a manager of the registry, which outlives every menu.
    AbstractObject* selectedObject = nullptr;
    int selectedItemId = -1;

    /// Reads the row size and spacing, finds the content rectangles and the description
    /// pane's parts, hides the pane, then Init and createMenu.
    void start() override;

    /// UpdateMenu, in place of the IMenuOpenClose hook.
    void OpeningMenu() override;
    /// Hides the description pane and forgets the selection.
    void ClosingMenu() override;

    virtual void Init() {}
    virtual void createMenu() {}
    /// Runs on every opening.
    virtual void UpdateMenu() {}
    /// Title = the selected object's Name, description = its Description.
    virtual void UpdateDescriptionMenu();

    /// Selects row Id_p (-1: none) and shows it in the description pane.
    void SelectItem(int Id_p);
    /// Uses the selected row's object.
    void UseSelectedItem();

    /// Content size delta to (0, 0), before a subclass recounts its visible rows.
    void InitViewPortSize();
    /// Grows the content along the scroll axis by one line of rows per RowCollumnCount rows.
    void UpdateViewPortSize();
    /// Holds the list at its start for the first half second after opening.
    eng::Sequence BlockScrollRect();

    static void describe(eng::TypeInfo<MenuController>& t);

protected:
    virtual AbstractObject* getSelectedObject(int objectId) {
        (void)objectId;
        return nullptr;
    }
    virtual void HighlightSelectedItem(int id) { (void)id; }

private:
    void readRowSize();
    void findDescriptionParts();
    void showDescriptionMenu(bool shown);
    void scrollToStart();
};

}  // namespace fm
