// The list base of menus: content sizing from the row template and the selection pane.
#include "ui_world.h"

#include "core/AbstractObject.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <array>

namespace fm::test {

AbstractObject record(const char* name, const char* description) {
    AbstractObject o;
    o.Name = name;
    o.Description = description;
    return o;
}

/// A list of three fixed records, counting its openings.
class TestListMenu : public MenuController {
public:
    // The records live inside the menu component, so the pointers handed out by getSelectedObject
    // stay valid as long as the menu does and can be compared by address.
    std::array<AbstractObject, 3> records = {record("Bow", "Bends"), record("Ring", "Shines"),
                                             record("Map", "Shows")};
    int updates = 0;
    std::vector<int> highlighted;
    // Only counts and builds no rows, which is why the sizing test sets ObjectsCount by hand.
    void UpdateMenu() override { ++updates; }
    static void describe(eng::TypeInfo<TestListMenu>& t) { t.base<MenuController>(); }

protected:
    // An id outside 0 to 2 gives null. That covers -1, the id that stands for no selection.
    AbstractObject* getSelectedObject(int id) override {
        return id >= 0 && id < 3 ? &records[static_cast<std::size_t>(id)] : nullptr;
    }
    void HighlightSelectedItem(int id) override { highlighted.push_back(id); }
};

namespace {

// Handed to the UiWorld constructor as its extra types, so that the scene text can name
// "TestListMenu" when it is loaded.
void registerListMenu(eng::TypeRegistry& t) {
    t.add<TestListMenu>("TestListMenu");
}

// The group argument is a component type name and becomes a JSON key on Content, so it must be a
// registered layout group. The alignment goes in as a quoted string and perLine as a bare number
// in RowCollumnCount. The scene sets DescriptionMenu but none of the fields for the title,
// description, button or image, so the menu has to find those itself.
std::string listScene(const std::string& alignment, int perLine, const std::string& group,
                      float spacing) {
    return R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "List", "components": {"RectTransform": {}, "TestListMenu": {
            "panel": "./Window", "itemTemplate": "Row", "ViewportContent": "./Window/Content",
            "DescriptionMenu": "./Pane", "alignment": ")" +
           alignment + R"(", "RowCollumnCount": )" + std::to_string(perLine) + R"(}},
         "children": [
            {"name": "Window", "components": {"RectTransform": {"sizeDelta": [300, 200]}}, "children": [
                {"name": "Content", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [40, 40]}, ")" +
           group + R"(": {"spacing": )" + std::to_string(spacing) + R"(}}}]},
            {"name": "Pane", "components": {"RectTransform": {}}, "children": [
                {"name": "LeftPart", "components": {"RectTransform": {}}, "children": [
                    {"name": "3DModel", "components": {"RectTransform": {}, "Image": {}}},
                    {"name": "Title", "components": {"RectTransform": {}, "Text": {}}}]},
                {"name": "RightPart", "components": {"RectTransform": {}}, "children": [
                    {"name": "Description", "components": {"RectTransform": {}, "Text": {}}},
                    {"name": "LowerPart", "components": {"RectTransform": {}}, "children": [
                        {"name": "ButtonUse", "components": {"RectTransform": {}, "Image": {}, "Button": {}}}]}]}]}]}]})";
}

UiWorld& listWorld(UiWorld& u, const std::string& alignment, int perLine, const std::string& group,
                   float spacing) {
    // The row template is added before the load because the scene's itemTemplate refers to it by
    // name. Its minimum size of 50 by 80 is what the expected growth is worked out from.
    u.cw.tw.addTemplate("Row", R"({"name": "Row", "components": {"RectTransform": {},
        "LayoutElement": {"minWidth": 50, "minHeight": 80}}})");
    u.load(listScene(alignment, perLine, group, spacing));
    return u;
}

// The growth is the number of rows divided by perLine, rounded up, times the row size plus
// spacing. With 7 rows at 3 per line that is 3 lines of 80 + 10, so 270. The horizontal case
// counts widths: 5 lines of 50 + 4, also 270. No rows means no growth.
TEST(ListMenu, ContentGrowsByOneLineOfRowsPerRowCollumnCount) {
    struct Row {
        const char* alignment;
        const char* group;
        int rows, perLine;
        float spacing;
        float grownHeight, grownWidth;
    };
    const Row rows[] = {
        {"VERTICAL", "VerticalLayoutGroup", 7, 2, 10, 4 * 90, 0},  // ceil(3.5) lines of 80 + 10
        {"VERTICAL", "VerticalLayoutGroup", 7, 3, 10, 3 * 90, 0},
        {"VERTICAL", "VerticalLayoutGroup", 0, 2, 10, 0, 0},
        {"HORIZONTAL", "HorizontalLayoutGroup", 5, 1, 4, 0, 5 * 54},  // rows 50 wide
    };
    for (const Row& r : rows) {
        // Each row gets its own world, because alignment, line count and layout group are fixed in
        // the scene text and an earlier sizing must not carry over.
        UiWorld u(registerListMenu);
        listWorld(u, r.alignment, r.perLine, r.group, r.spacing);
        auto& menu = u.get<TestListMenu>("Canvas/List");
        menu.ObjectsCount = r.rows;
        menu.InitViewPortSize();
        // Copied between the two calls: after InitViewPortSize has set the base size and before
        // UpdateViewPortSize changes it. Read any later, the base would already contain the
        // growth.
        const eng::Rect base = menu.viewPortRect->rect();
        menu.UpdateViewPortSize();
        const bool vertical = std::string(r.alignment) == "VERTICAL";
        // Only the axis the list runs along gets a size, and the other is set to 0. For the first
        // row the height is 200 + 360 = 560.
        const eng::Vec2 expected = vertical ? eng::Vec2(0, base.height() + r.grownHeight)
                                            : eng::Vec2(base.width() + r.grownWidth, 0);
        EXPECT_FLOAT_EQ(menu.viewPortRect->sizeDelta.x, expected.x) << r.alignment << r.perLine;
        EXPECT_FLOAT_EQ(menu.viewPortRect->sizeDelta.y, expected.y) << r.alignment << r.perLine;
        EXPECT_FLOAT_EQ(base.height(), 200) << "the window's height once the growth is undone";
        // viewPortContentRect is the Window object here, whatever its name suggests. The check
        // compares addresses, so an equal-looking rect elsewhere would not pass.
        EXPECT_EQ(menu.viewPortContentRect.get(), &u.get<eng::RectTransform>("Canvas/List/Window"));
    }
}

// Follows one menu through selecting, clearing, opening and closing. The steps depend on each
// other, since each starts from the selection the last one left.
TEST(ListMenu, SelectionFillsThePaneAndClosingForgetsIt) {
    UiWorld u(registerListMenu);
    listWorld(u, "VERTICAL", 1, "VerticalLayoutGroup", 0);
    auto& menu = u.get<TestListMenu>("Canvas/List");
    // These are asserted and not just expected because the lines below dereference them.
    ASSERT_TRUE(menu.SelectedItemTitle);
    ASSERT_TRUE(menu.SelectedItemDescription);
    ASSERT_TRUE(menu.SelectedItemUseButton);
    ASSERT_TRUE(menu.SelectedItem3DModelParentImage);
    EXPECT_FALSE(menu.DescriptionMenu->activeSelf()) << "the pane starts hidden";

    menu.SelectItem(1);
    menu.SelectItem(1);  // the selected row again: nothing
    // Two calls with the same id leave a single highlight, so selecting the current row again does
    // no work.
    EXPECT_EQ(menu.highlighted, std::vector<int>{1});
    EXPECT_TRUE(menu.DescriptionMenu->activeSelf());
    EXPECT_EQ(menu.SelectedItemTitle->text, "Ring");
    EXPECT_EQ(menu.SelectedItemDescription->text, "Shines");
    // The same address as the menu's own record, so the selection is not a copy.
    EXPECT_EQ(menu.selectedObject, &menu.records[1]);

    // Clearing the selection hides the pane without closing the menu.
    menu.SelectItem(-1);
    EXPECT_FALSE(menu.DescriptionMenu->activeSelf());

    // Selects a row again so that closing has something to forget. After the -1 above, the checks
    // at the end would otherwise pass without CloseMenu doing anything.
    menu.SelectItem(2);
    menu.OpenMenu();
    EXPECT_EQ(menu.updates, 1) << "each opening updates the list";
    // Opening gets 30 frames and closing 20 before the state is read. The pane and the selection
    // are checked only after the closing frames have run.
    u.run(0.6f);
    menu.CloseMenu();
    u.run(0.4f);
    EXPECT_FALSE(menu.DescriptionMenu->activeSelf());
    EXPECT_EQ(menu.selectedItemId, -1);
    EXPECT_EQ(menu.selectedObject, nullptr);
}

}  // namespace
}  // namespace fm::test
