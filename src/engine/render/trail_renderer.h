// TrailRenderer: a ribbon that follows its object and fades out behind it.
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <vector>

namespace eng {

class Renderer;
struct CameraView;

/// Each point lives `time` seconds (scaled); the ribbon turns to face the camera and narrows
/// from startWidth at the object to endWidth at the oldest point.
class TrailRenderer : public Component {
public:
    static void describe(TypeInfo<TrailRenderer>& t);

    float time = 0.5f;
    float startWidth = 0.1f;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void clear();
    std::size_t pointCount() const { return count_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    /// Appends the ribbon's triangles as seen from `view`.
    void appendVertices(const CameraView& view, std::vector<UiVertex>& out) const;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    static constexpr std::size_t kCapacity = 256;
    const Point& at(std::size_t i) const { return points_[(first_ + i) % kCapacity]; }
    void push(Vec3 position, double now);

    std::vector<Point> points_;  // ring of kCapacity, oldest at first_
    std::size_t first_ = 0, count_ = 0;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
