/*
 * Builds, splits and blends rotations, and wraps, blends and steps scalars and vectors. Angles
 * enter and leave in degrees and become radians only around the trig calls. euler and eulerAngles
 * share one axis order, so the matrix entries read in the second hold only for the product built
 * in the first. Nothing here keeps state.
 */
#include "base/maths.h"

#include <algorithm>
#include <cmath>

namespace eng::math {

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat euler(Vec3 d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod can land exactly on 360 after the addition for tiny negatives.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 eulerAngles(Quat q) {
    // R = Ry * Rx * Rz; with m(i, j) the row i, column j entry:
    // m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x, m10 = cos x sin z, m11 = cos x cos z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes the column first, so the indices swap to match the row, column notation above.
    auto at = [&m](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    // asin gives x in [-90, 90] before wrapping, so euler(100, 0, 0) comes back as x 80 with y and
    // z both 180: the same rotation in other numbers.
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: roll folds into yaw.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return identity();
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: any perpendicular right axis will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // b and -b are the same rotation; flipping the sign takes the shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

Quat slerp(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

float angle(Quat a, Quat b) {
    // abs treats q and -q as one rotation. The dot is the cosine of half the angle, hence the
    // doubling below: 90 degrees apart gives 0.7071, acos 45, result 90.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

float inverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: (10, 0, 2.5) gives -7.5 / -10 = 0.75.
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    // floor rounds down, so negatives wrap upwards: repeat(-30, 360) is -30 + 360 = 330.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20. From 10 to 350, 340 is over 180 and becomes -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    // The result is not wrapped: from 350 to 10 at t = 1 gives 370.
    return a + deltaAngle(a, b) * clamp01(t);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float roundToEven(float v) {
    return std::nearbyint(v);
}

bool approximately(float a, float b) {
    // The tolerance is relative above magnitude 1 and fixed below it: 0.001 near 1000, 1e-6 near
    // 0.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace eng::math
