// The shop card's picture: a render-only copy of the item's model template on a turntable,
// drawn by a camera into the texture the card's raw image shows, and only while it shows.
#include "economy/GameInventoryManager.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_device.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "menus/ItemController.h"
#include "menus/ItemModelPreview.h"
#include "menus_world.h"
#include "services/ServicesTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fm::test {
namespace {

// Bow A has no model, Bow B the test bow, Bow C a template that does not exist.
const char* kCatalogue = R"({"GameInventoryManager": {"items": [
    {"Name": "Bow A", "type": "WEAPON", "Quantity": 1, "Id": 0, "isEquiped": true},
    {"Name": "Bow B", "type": "WEAPON", "Price": 50, "Id": 1, "ModelTemplate": "TestBow"},
    {"Name": "Bow C", "type": "WEAPON", "Price": 90, "Id": 2, "ModelTemplate": "NoSuchBow"}]}})";

// A unit box at the root, a limb four units tall above it, a logic part with a meshless
// component and a hidden part: only the two meshes may be copied.
const char* kTestBow = R"({"name": "TestBow", "components": {
      "MeshRenderer": {"mesh": "Box"}, "ProgressBarController": {}},
    "children": [
      {"name": "Limb", "transform": {"position": [0, 2, 0], "scale": [1, 3, 1]},
       "components": {"MeshRenderer": {"mesh": "Box"}}},
      {"name": "Logic", "components": {"ProgressBarController": {}}},
      {"name": "Hidden", "active": false, "components": {"MeshRenderer": {"mesh": "Box"}}}]})";

// The camera's cullingMask 256 is 1 << 8, the bit of layer 8, which is the layer the first test
// expects on each copied object. The card and the preview sit under different roots, so the card
// reaches both its raw image and the preview by path.
const char* kScene = R"(
    {"name": "Preview", "components": {"ItemModelPreview": {
        "m_Camera": "@/Preview/Camera:Camera", "m_Turntable": "@/Preview/Turntable:Transform"}},
     "children": [
        {"name": "Camera", "components": {"Camera": {"targetTexture": "Picture",
                                                     "cullingMask": 256}}},
        {"name": "Turntable", "components": {"Spin": {}}}]},
    {"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Card", "components": {"RectTransform": {}, "ItemController": {
            "m_ItemImage": "@/Canvas/Card/Picture:RawImage",
            "m_ModelPreview": "@/Preview:ItemModelPreview"}},
         "children": [{"name": "Picture", "components": {"RectTransform": {}, "RawImage": {}}}]}]})";

// A shop scene with a renderer on a null device. A test drives it through card().setId() and reads
// the outcome from the camera, the raw image and the turntable's children.
class PreviewWorld {
public:
    // The types, the screen, the renderer and the render assets all go in before loadWithManagers
    // builds the scene, because its Camera and RawImage components belong to them.
    PreviewWorld()
        : u([](eng::TypeRegistry& t) {
              registerMenusTestTypes(t);
              registerServicesTypes(t);
              eng::registerRenderTypes(t);
              t.add<eng::RawImage>("RawImage");
          }) {
        auto screen = std::make_unique<eng::Screen>(1280, 720);
        // Taken before the move: moving the unique_ptr hands over ownership but leaves the Screen
        // where it is, so the reference still holds for the renderer below. The raw renderer
        // pointer works the same way, and the world owns both objects.
        eng::Screen& s = *screen;
        u.world().addSubsystem(std::move(screen));
        auto r = std::make_unique<eng::Renderer>(u.world(), std::make_unique<eng::NullDevice>(), s);
        renderer = r.get();
        u.world().addSubsystem(std::move(r));
        eng::registerRenderAssets(u.world());
        // Only TestBow is registered, which is what makes Bow C's NoSuchBow a lookup that finds
        // nothing.
        u.cw.tw.addTemplate("TestBow", kTestBow);
        u.cw.loadWithManagers(kCatalogue, kScene);
    }

    UiWorld u;
    eng::Renderer* renderer = nullptr;

    ItemController& card() { return u.get<ItemController>("Canvas/Card"); }
    eng::Camera& camera() { return u.get<eng::Camera>("Preview/Camera"); }
    eng::TextureId picture() { return u.get<eng::RawImage>("Canvas/Card/Picture").textureId(); }
    eng::Transform& turntable() { return u.object("Preview/Turntable").transform(); }
};

// Visits the object itself first, then each child's whole subtree, so a part nested at any depth
// is counted.
void eachObject(eng::GameObject& go, const std::function<void(eng::GameObject&)>& visit) {
    visit(go);
    for (int k = 0; k < go.transform().childCount(); ++k)
        eachObject(go.transform().child(k)->gameObject(), visit);
}

// Selects Bow B, id 1, then walks the single copy under the turntable and checks its parts, its
// layer and its fit.
TEST(ShopPicture, ShowsTheModelsMeshesAloneFittedAndDrawnIntoTheCardsTexture) {
    PreviewWorld p;
    p.card().setId(1);
    EXPECT_TRUE(p.camera().enabled());
    EXPECT_NE(p.picture(), 0u);
    EXPECT_EQ(p.picture(), p.renderer->cameraTexture(p.camera()));
    ASSERT_EQ(p.turntable().childCount(), 1);
    eng::GameObject& model = p.turntable().child(0)->gameObject();
    int meshes = 0, others = 0, outsideTheLayer = 0;
    eachObject(model, [&](eng::GameObject& go) {
        if (go.layer() != 8) ++outsideTheLayer;
        // A Transform counts as neither kind, since it is expected on the copied objects. Any
        // other component that is not a MeshRenderer, such as a ProgressBarController, lands in
        // others.
        for (const auto& c : go.components())
            if (dynamic_cast<eng::MeshRenderer*>(c.get()))
                ++meshes;
            else if (!dynamic_cast<eng::Transform*>(c.get()))
                ++others;
    });
    EXPECT_EQ(meshes, 2) << "the root and the limb; the hidden part stays out";
    EXPECT_EQ(others, 0) << "no logic comes with the model";
    EXPECT_EQ(outsideTheLayer, 0);
    // From y = -0.5 (the box) to y = 3.5 (the limb's top): four units tall, centred at 1.5.
    EXPECT_NEAR(model.transform().localScale().y, 0.25f, 1e-5f);
    // The offset is in turntable units, after scaling: the centre at 1.5 times the scale of 0.25
    // gives 0.375, and moving down by that much puts the middle of the model on the turntable's
    // origin.
    EXPECT_NEAR(model.transform().localPosition().y, -0.375f, 1e-5f);
}

TEST(ShopPicture, DrawsOnlyWhileACardWithAModelShows) {
    PreviewWorld p;
    EXPECT_FALSE(p.camera().enabled()) << "before any card shows";
    p.card().setId(1);
    // Kept to compare after the picture has been dropped and shown again: the same id must come
    // back.
    const eng::TextureId texture = p.picture();
    std::vector<bool> drawn;
    // Each sample is taken after a step, so the first true belongs to the first frame after setId.
    for (int frame = 0; frame < 4; ++frame) {
        p.u.step();
        drawn.push_back(p.camera().enabled());
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, false})) << "every other frame";
    p.card().setId(0);
    EXPECT_FALSE(p.camera().enabled()) << "an item without a model";
    EXPECT_EQ(p.picture(), 0u) << "the raw image goes back to its sprite";
    EXPECT_FALSE(p.u.get<eng::RawImage>("Canvas/Card/Picture").enabled())
        << "and, having none, draws nothing";
    p.card().setId(1);
    EXPECT_EQ(p.picture(), texture);
    EXPECT_TRUE(p.u.get<eng::RawImage>("Canvas/Card/Picture").enabled());
    EXPECT_EQ(p.turntable().childCount(), 1) << "one copy at a time";
    // Only the card is switched off. The preview lives under another root and stays active itself,
    // so its camera must follow the card.
    eng::GameObject& cardObject = p.u.object("Canvas/Card");
    cardObject.setActive(false);
    EXPECT_FALSE(p.camera().enabled()) << "the card hidden";
    cardObject.setActive(true);
    EXPECT_TRUE(p.camera().enabled()) << "the card shown again";
    // Bow B's picture is showing at this point, so a failed template must also clear the previous
    // model's picture and stop its camera.
    p.card().setId(2);
    EXPECT_FALSE(p.camera().enabled()) << "a template that does not exist";
    EXPECT_EQ(p.picture(), 0u);
}

}  // namespace
}  // namespace fm::test
