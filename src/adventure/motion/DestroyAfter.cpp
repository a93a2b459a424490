/*
 * Waits, fades a renderer's colour and then destroys the whole object. start records the colours
 * at both ends of the fade, and the Fade sequence steps between them before calling DestroyMe.
 */
#include "adventure/motion/DestroyAfter.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

namespace {
// Blends all four channels with t held to 0..1: alpha 0.8 toward 0 at t 0.5 gives 0.4.
eng::Color lerpColor(eng::Color a, eng::Color b, float t) {
    t = eng::math::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

void DestroyAfter::start() {
    if (eng::MeshRenderer* renderer = getComponent<eng::MeshRenderer>()) {
        renderer_.reset(renderer);
        // The shared material's name is noted before material() gives this renderer its own copy.
        if (const eng::Material* shared = renderer->sharedMaterial()) mat.name = shared->name;
        matColor = renderer->material().color;
        matFinalColor = matColor;
        // Only alpha differs between the two colours, so the hue stays the same during the fade.
        matFinalColor.a = 0;
    }
    startSequence(Fade());
}

eng::Sequence DestroyAfter::Fade() {
    co_await eng::Wait::seconds(destroyTime);
    for (float t = 0; t <= 1; t += kFadeStep * fadeSpeed) {
        // Without a renderer the frames are still counted and the object is still removed.
        if (eng::MeshRenderer* renderer = renderer_.get())
            renderer->material().color = lerpColor(matColor, matFinalColor, t);
        co_await eng::Wait::frame();
    }
    DestroyMe();
}

void DestroyAfter::DestroyMe() {
    world().destroy(gameObject());
}

void DestroyAfter::describe(eng::TypeInfo<DestroyAfter>& t) {
    t.field("destroyTime", &DestroyAfter::destroyTime)
        .field("fadeSpeed", &DestroyAfter::fadeSpeed)
        .field("mat", &DestroyAfter::mat)
        .field("copyMat", &DestroyAfter::copyMat)
        .field("matColor", &DestroyAfter::matColor)
        .field("matFinalColor", &DestroyAfter::matFinalColor)
        .method("DestroyMe", &DestroyAfter::DestroyMe);
}

}  // namespace fm
