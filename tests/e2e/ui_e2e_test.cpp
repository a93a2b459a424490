// The interface demo scene drawn by the real program: panels, text, buttons and the list.
#include "program_run.h"

#include <gtest/gtest.h>

namespace fm::e2e {
namespace {

/// Pixels (x, y from the top-left, as the picture reads) and what must be seen there in the
/// UiCheck layout at 1280x720.
struct Spot {
    const char* what;
    int x, y;
    bool (*looksRight)(Png::Rgb);
};

bool cream(Png::Rgb p) {
    return p.r > 0.85f && p.g > 0.8f && p.b > 0.65f && p.r >= p.b;
}
bool darkGreenBackdrop(Png::Rgb p) {
    return p.g > p.r && p.g > p.b && p.g < 0.45f;
}
bool buttonGreen(Png::Rgb p) {
    return p.g > 0.6f && p.g > p.r + 0.15f && p.g > p.b + 0.2f;
}
bool starGold(Png::Rgb p) {
    return p.r > 0.8f && p.g > 0.55f && p.r - p.b > 0.3f;
}

/// Counts pixels of a row span that are much darker than the panel: the glyphs of a text.
int inkIn(const Png& png, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
        Png::Rgb p = png.at(x, png.height - 1 - y);
        n += (p.r + p.g + p.b) < 1.2f;
    }
    return n;
}

TEST(UiE2E, UiCheckShowsPanelsTextButtonsAndTheList) {
    const auto shot = outputDir("ui_check") / "ui_check.png";
    RunResult run = runGame("--scene UiCheck --frames 4 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);

    const Spot spots[] = {
        {"left panel", 100, 450, cream},
        {"backdrop between the panels", 703, 400, darkGreenBackdrop},
        {"play button", 160, 612, buttonGreen},
        {"first star", 275, 222, starGold},
        {"first list row", 1000, 52, cream},
    };
    for (const Spot& s : spots) {
        Png::Rgb p = png.at(s.x, png.height - 1 - s.y);
        EXPECT_TRUE(s.looksRight(p))
            << s.what << " at " << s.x << "," << s.y << " is " << p.r << " " << p.g << " " << p.b;
    }
    // The English title, the French line under it, and the first row's label have glyphs.
    EXPECT_GT(inkIn(png, 68, 110, 600), 40) << "title";
    EXPECT_GT(inkIn(png, 124, 90, 620), 40) << "French line";
    EXPECT_GT(inkIn(png, 64, 760, 980), 20) << "first row label";
}

}  // namespace
}  // namespace fm::e2e
