// The UiCheck demo scene loads cleanly and behaves: its list fits its rows and scrolls.
#include "ui_fixture.h"

#include "base/log.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/scroll_rect.h"
#include "engine/uikit/uikit_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace eng::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UiCheckScene, LoadsWithItsSpritesAndScrollsItsList) {
    UiWorld w;
    registerSpriteLoader(w.world());  // the game's own sprites under data/ui
    w.ui().setScreenSize({1280, 720});
    log::Capture capture;
    w.load(readFile(std::string(FM_TEST_DATA_DIR) + "/scenes/UiCheck.scene.json"));
    ASSERT_EQ(capture.count(log::Level::Error), 0) << capture.lines().front().text;
    EXPECT_NE(w.get<Image>("Canvas/Panel").getSprite(), nullptr);

    // Twelve rows of 56 with 8 between them and 4 of padding at each end.
    const RectTransform& content = w.rect("Canvas/LevelList/Viewport/Content");
    EXPECT_FLOAT_EQ(content.canvasRect().height(), 12 * 56 + 11 * 8 + 8);
    ScrollRect& list = w.get<ScrollRect>("Canvas/LevelList");
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1);

    int clicked = 0;
    Button& first = w.get<Button>("Canvas/LevelList/Viewport/Content/Row1");
    first.onClick.addListener(first, [&] { ++clicked; });
    const Vec2 onRow1 = w.rect("Canvas/LevelList/Viewport/Content/Row1").canvasRect().center();
    w.down(onRow1);
    w.up(onRow1);
    EXPECT_EQ(clicked, 1);
    // Dragging the list scrolls it and is not a click on the row under the finger.
    w.down(onRow1);
    w.moveTo(onRow1 + Vec2(0, 40));
    w.moveTo(onRow1 + Vec2(0, 120));
    w.up(onRow1 + Vec2(0, 120));
    EXPECT_EQ(clicked, 1);
    EXPECT_LT(list.verticalNormalizedPosition(), 1);
    EXPECT_FALSE(w.get<Button>("Canvas/Panel/Locked").isInteractable());
}

}  // namespace
}  // namespace eng::test
