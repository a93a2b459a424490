// Cost of one UI frame: layout and geometry of a canvas of 300 elements showing 2,000 glyphs.
#include "engine/render/ui_draw.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/uikit_types.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace eng;

/// Accepts everything and keeps nothing, so only the UI's own work is timed.
class DiscardSink final : public UiDrawSink {
public:
    std::size_t vertices = 0;
    TextureId createTexture(int, int, const std::uint8_t*, bool) override { return ++next_; }
    void updateTexture(TextureId, int, int, int, int, const std::uint8_t*) override {}
    void destroyTexture(TextureId) override {}
    void drawTriangles(const UiVertex*, std::size_t n, TextureId, const Mat4&, const PixelRect*,
                       bool) override {
        vertices += n;
    }

private:
    TextureId next_ = 0;
};

TypeRegistry& types() {
    static TypeRegistry t = [] {
        TypeRegistry r;
        registerUikitTypes(r);
        return r;
    }();
    return t;
}

/// 100 rows in a fitted vertical list, each a panel, an icon and a 20-letter label.
std::string listScene() {
    std::string rows;
    for (int i = 0; i < 100; ++i) {
        char label[32];
        std::snprintf(label, sizeof label, "Niveau_%03d_réussi_!!", i);  // 20 glyphs
        rows += std::string(i ? "," : "") +
                R"({"name": "Row", "components": {"RectTransform": {}, "Image": {},
            "LayoutElement": {"minHeight": 24}}, "children": [
            {"name": "Icon", "components": {"RectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                "sizeDelta": [20, 20], "anchoredPosition": [14, 0]}, "Image": {"type": "Filled", "fillAmount": 0.6}}},
            {"name": "Label", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [-40, 0], "anchoredPosition": [20, 0]}, "Text": {"text": ")" +
                std::string(label) + R"(", "fontSize": 14, "alignment": "MiddleLeft"}}}]})";
    }
    return R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Content", "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 0]}, "VerticalLayoutGroup": {"spacing": 2}, "ContentSizeFitter": {"verticalFit": "PreferredSize"}},
         "children": [)" +
           rows + "]}]}]}";
}

struct UiBench {
    World world{{".", 1, &types()}};
    UiSystem* ui = nullptr;
    UiBench() {
        auto system = std::make_unique<UiSystem>(world);
        ui = system.get();
        world.addSubsystem(std::move(system));
        world.scenes().registerSource("List", listScene());
        world.scenes().loadScene("List");
        world.step(0.02f);
    }
};

void BM_CanvasLayoutAndGeometry(benchmark::State& state) {
    UiBench bench;
    DiscardSink sink;
    bench.ui->drawScreen(sink, 1280, 2600);  // warm the glyph atlas
    for (auto _ : state) {
        sink.vertices = 0;
        // The frame counter does not move here, so lay out explicitly as each frame would.
        bench.ui->layout();
        bench.ui->drawScreen(sink, 1280, 2600);
        benchmark::DoNotOptimize(sink.vertices);
    }
    state.counters["vertices"] = static_cast<double>(sink.vertices);
}
BENCHMARK(BM_CanvasLayoutAndGeometry)->Unit(benchmark::kMicrosecond);

void BM_CanvasWithChangingTexts(benchmark::State& state) {
    UiBench bench;
    DiscardSink sink;
    std::vector<Text*> texts = bench.world.findObjectsOfType<Text>();
    std::string value = "Score_000000_points!";
    int frame = 0;
    for (auto _ : state) {
        // Every label shows a new number each frame, as score and timer texts do.
        ++frame;
        for (Text* t : texts) {
            std::snprintf(value.data(), value.size() + 1, "Score_%06d_points!", frame);
            t->setText(value);
        }
        sink.vertices = 0;
        // The frame counter does not move here, so lay out explicitly as each frame would.
        bench.ui->layout();
        bench.ui->drawScreen(sink, 1280, 2600);
        benchmark::DoNotOptimize(sink.vertices);
    }
}
BENCHMARK(BM_CanvasWithChangingTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
