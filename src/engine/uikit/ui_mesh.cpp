/*
 * Collects coloured, textured triangles into one vertex list and groups consecutive ones into
 * batches. Texture, clip and depth are state set beforehand and applied to the shapes added next.
 * A batch grows until the texture or clip differs or breakBatch is called, so drawing order is
 * kept.
 */
#include "engine/uikit/ui_mesh.h"

#include <algorithm>

namespace eng {

namespace {
std::uint8_t toByte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, which truncates to 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void UiMeshBuilder::clear() {
    vertices_.clear();
    batches_.clear();
    clips_.clear();
    clip_ = -1;
    texture_ = 0;
    z_ = 0;
    forceBreak_ = false;
}

void UiMeshBuilder::setClip(const Rect* clip) {
    if (!clip) {
        clip_ = -1;
        return;
    }
    // Setting an equal rectangle again keeps its index, so neighbouring elements under one clip
    // can share a batch.
    if (clip_ >= 0 && clips_[static_cast<std::size_t>(clip_)] == *clip) return;
    clips_.push_back(*clip);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

const Rect* UiMeshBuilder::currentClip() const {
    // The pointer refers into clips_, so a later setClip or clear can invalidate it.
    return clip_ < 0 ? nullptr : &clips_[static_cast<std::size_t>(clip_)];
}

void UiMeshBuilder::transformFrom(std::size_t first, Vec2 scale, Vec2 offset) {
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        vertices_[i].x = vertices_[i].x * scale.x + offset.x;
        vertices_[i].y = vertices_[i].y * scale.y + offset.y;
    }
}

// Must run before the n vertices are appended, since a new batch takes the current vertex count as
// its first index.
void UiMeshBuilder::beginVertices(std::uint32_t n) {
    const int clip = clip_;
    if (forceBreak_ || batches_.empty() || batches_.back().texture != texture_ ||
        batches_.back().clip != clip) {
        batches_.push_back({texture_, static_cast<std::uint32_t>(vertices_.size()), 0, clip});
        forceBreak_ = false;
    }
    batches_.back().count += n;
}

void UiMeshBuilder::vertex(Vec2 p, Vec2 uv, const std::uint8_t rgba[4]) {
    vertices_.push_back({p.x, p.y, z_, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void UiMeshBuilder::quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color) {
    const std::uint8_t c[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    // Two triangles sharing the diagonal from p0 to p1.
    beginVertices(6);
    vertex(p0, uv0, c);
    vertex({p1.x, p0.y}, {uv1.x, uv0.y}, c);
    vertex(p1, uv1, c);
    vertex(p0, uv0, c);
    vertex(p1, uv1, c);
    vertex({p0.x, p1.y}, {uv0.x, uv1.y}, c);
}

void UiMeshBuilder::triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, Color color) {
    const std::uint8_t k[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    beginVertices(3);
    vertex(a, ua, k);
    vertex(b, ub, k);
    vertex(c, uc, k);
}

}  // namespace eng
