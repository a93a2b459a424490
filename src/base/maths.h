// Vector, quaternion and angle helpers with the game's conventions: Y up, Z forward, X right,
// degrees, Euler order Z then X then Y (q = qY * qX * qZ).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 forward() {
    return {0, 0, 1};
}
inline Vec3 up() {
    return {0, 1, 0};
}
inline Vec3 right() {
    return {1, 0, 0};
}
inline Quat identity() {
    return Quat(1, 0, 0, 0);
}

/// Rotation of `degrees` about `axis` (normalised here).
Quat angleAxis(float degrees, Vec3 axis);
/// Rotation from Euler degrees: z first, then x, then y.
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3(x, y, z));
}
/// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(Quat q);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity
/// for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
/// Normalised linear interpolation, t clamped to [0, 1].
Quat lerp(Quat a, Quat b, float t);
/// Spherical interpolation, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
/// Unsigned angle in degrees between two rotations.
float angle(Quat a, Quat b);
/// Unsigned angle in degrees between two vectors (0 when either is zero).
float angle(Vec3 a, Vec3 b);

float clamp01(float v);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
float inverseLerp(float a, float b, float v);
/// `t` wrapped into [0, length).
float repeat(float t, float length);
/// Shortest signed difference from `current` to `target`, in (-180, 180].
float deltaAngle(float current, float target);
/// Interpolates angles the short way round, t clamped to [0, 1].
float lerpAngle(float a, float b, float t);
/// Hermite interpolation from `from` to `to`, t clamped to [0, 1].
float smoothStep(float from, float to, float t);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Rounds half to even, as banker's rounding does.
float roundToEven(float v);
bool approximately(float a, float b);

}  // namespace math
}  // namespace eng
