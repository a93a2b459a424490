/*
 * Turns images into textured quads and triangles for the mesh builder. Image::populate() picks the
 * sprite's texture and then, by type, emits one stretched quad, a nine-part grid with fixed
 * borders, or a partly filled shape. Linear fills cut one quad short, while radial fills build a
 * triangle fan around the centre with edgePoint(). RawImage draws a single quad with a chosen part
 * of its texture.
 */
#include "engine/uikit/image.h"

#include "engine/uikit/ui_mesh.h"
#include "engine/uikit/ui_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

void Image::describe(TypeInfo<Image>& t) {
    t.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type, {"Simple", "Sliced", "Filled"})
        .field("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount)
        .method("SetFillAmount", &Image::setFillAmount);
}

void Image::setSprite(std::shared_ptr<Sprite> s) {
    // The name is read before `s` is moved from; a null sprite clears both name and asset.
    sprite.name = s ? s->name : std::string();
    sprite.asset = std::move(s);
}

void Image::setFillAmount(float v) {
    fillAmount = std::clamp(v, 0.0f, 1.0f);
}
// Clamped again because fillAmount is a public field and can be set without setFillAmount().
float Image::getFillAmount() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

float Image::preferredSize(int axis) const {
    return sprite ? sprite->size()[axis] : 0;
}

void Image::populate(UiMeshBuilder& out, const Rect& rect, float) const {
    out.setTexture(out.textures() ? out.textures()->sprite(sprite.get()) : 0);
    const Color c = drawColor();
    switch (type) {
        case ImageType::Simple:
            out.quad(rect.min, rect.max, {0, 0}, {1, 1}, c);
            break;
        case ImageType::Sliced:
            populateSliced(out, rect, c);
            break;
        case ImageType::Filled:
            if (fillMethod == FillMethod::Radial360)
                populateRadialFill(out, rect, c);
            else
                populateLinearFill(out, rect, c);
            break;
    }
}

void Image::populateSliced(UiMeshBuilder& out, const Rect& rect, Color c) const {
    const Sprite* s = sprite.get();
    if (!s || s->border == Vec4(0)) {
        out.quad(rect.min, rect.max, {0, 0}, {1, 1}, c);
        return;
    }
    // Borders keep their size; when the rectangle is too small for both, they shrink together.
    Vec2 lo{s->border.x, s->border.y}, hi{s->border.z, s->border.w};
    for (int a = 0; a < 2; ++a) {
        const float sum = lo[a] + hi[a];
        if (sum > rect.size()[a] && sum > 0) {
            // Borders of 20 and 30 in a width of 25 give k = 0.5, so they become 10 and 15 and the
            // middle column vanishes.
            const float k = rect.size()[a] / sum;
            lo[a] *= k;
            hi[a] *= k;
        }
    }
    const Vec2 size = s->size();
    const std::array<float, 4> xs{rect.min.x, rect.min.x + lo.x, rect.max.x - hi.x, rect.max.x};
    const std::array<float, 4> ys{rect.min.y, rect.min.y + lo.y, rect.max.y - hi.y, rect.max.y};
    // Texture coordinates use the unshrunk borders, so a squeezed border still shows its whole
    // part of the sprite.
    const std::array<float, 4> us{0, s->border.x / size.x, 1 - s->border.z / size.x, 1};
    const std::array<float, 4> vs{0, s->border.y / size.y, 1 - s->border.w / size.y, 1};
    // Cells without width or height are skipped, as with a zero border on one side or a middle
    // squeezed away.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                out.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                         {us[i + 1], vs[j + 1]}, c);
}

void Image::populateLinearFill(UiMeshBuilder& out, const Rect& rect, Color c) const {
    const float fill = getFillAmount();
    if (fill <= 0) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 p0 = rect.min, p1 = rect.max, uv0{0, 0}, uv1{1, 1};
    // Origin 0 fills from the left or bottom, any other value from the right or top.
    if (fillOrigin == 0) {
        // Position and texture are cut alike, so the sprite is cropped, not squeezed: for x from
        // 100 to 300 and a fill of 0.25, the quad ends at 150 and u at 0.25.
        p1[axis] = rect.min[axis] + rect.size()[axis] * fill;
        uv1[axis] = fill;
    } else {
        p0[axis] = rect.max[axis] - rect.size()[axis] * fill;
        uv0[axis] = 1 - fill;
    }
    out.quad(p0, p1, uv0, uv1, c);
}

namespace {
constexpr float kTwoPi = 6.28318530718f;

/// Where the ray from the centre at `angle` leaves the rectangle.
Vec2 edgePoint(const Rect& r, float angle) {
    const Vec2 half = r.size() * 0.5f;
    const Vec2 d{std::cos(angle), std::sin(angle)};
    // tx and ty are the distances along the ray to the vertical and horizontal sides; the nearer
    // one is the exit. A ray almost parallel to a side gets a huge distance, so the other side
    // decides and nothing is divided by zero.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return r.center() + d * std::min(tx, ty);
}
}  // namespace

void Image::populateRadialFill(UiMeshBuilder& out, const Rect& rect, Color c) const {
    const float fill = getFillAmount();
    // An empty rectangle must stop here, since uvOf() below divides by its size.
    if (fill <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
    static constexpr float kOrigins[4] = {-kTwoPi / 4, 0, kTwoPi / 4,
                                          kTwoPi / 2};  // bottom right top left
    const float start = kOrigins[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill runs through them backwards.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * kTwoPi;
    // Fan points: the start, each corner inside the sweep, the end. Consecutive points then lie
    // on one edge, so the fan covers exactly the filled part of the rectangle.
    std::array<float, 6> offsets{};
    int n = 0;
    offsets[n++] = 0;
    const Vec2 half = rect.size() * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    for (float corner : cornerAngles) {
        // The corner's distance from the start in fill direction. fmod keeps the sign of its
        // input, so two turns are added first. On a square filled clockwise from the top (90°),
        // the top right corner (45°) gives 45° and the top left (135°) gives -45°, which wraps to
        // 315°.
        const float off = std::fmod((corner - start) * dir + 2 * kTwoPi, kTwoPi);
        // Corners that coincide with the start or end are left out, as they would add triangles
        // without area.
        if (off > 1e-5f && off < sweep - 1e-5f) offsets[n++] = off;
    }
    for (int i = 2; i < n; ++i)  // at most four corners: a plain insertion sort
        for (int k = i; k > 1 && offsets[k - 1] > offsets[k]; --k)
            std::swap(offsets[k - 1], offsets[k]);
    offsets[n++] = sweep;
    const Vec2 centre = rect.center();
    const auto uvOf = [&](Vec2 p) { return (p - rect.min) / rect.size(); };
    // A quarter fill of that square has offsets 0°, 45° and 90°, giving two triangles that meet at
    // the corner.
    for (int k = 0; k + 1 < n; ++k) {
        const Vec2 a = edgePoint(rect, start + dir * offsets[k]);
        const Vec2 b = edgePoint(rect, start + dir * offsets[k + 1]);
        out.triangle(centre, a, b, uvOf(centre), uvOf(a), uvOf(b), c);
    }
}

void RawImage::describe(TypeInfo<RawImage>& t) {
    t.base<Graphic>().field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

void RawImage::populate(UiMeshBuilder& out, const Rect& rect, float) const {
    TextureId id = textureId_;
    // A texture id that is already set takes precedence; the `texture` asset is looked up only
    // when it is 0.
    if (id == 0 && out.textures()) id = out.textures()->sprite(texture.get());
    out.setTexture(id);
    // uvRect holds a corner and a size, while quad() takes two corners: (0.5, 0, 0.5, 1) shows the
    // right half, from (0.5, 0) to (1, 1).
    out.quad(rect.min, rect.max, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w},
             drawColor());
}

}  // namespace eng
