// Spatial: how loud a 3D source is at the listener, and how it is balanced between the ears.
#pragma once

#include "base/maths.h"

namespace eng {

enum class Rolloff { Logarithmic, Linear };

/// The distance settings of one source.
struct Spatial {
    float blend = 0;  // 0: plain 2D sound, 1: fully placed in the world
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloff = Rolloff::Logarithmic;
};

/// Where the listener is and which way its right ear points.
struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};
};

/// Gain from distance alone. Logarithmic: 1 up to minDistance, then minDistance / d, held
/// from maxDistance on. Linear: 1 up to minDistance, falling to 0 at maxDistance.
float distanceGain(float distance, float minDistance, float maxDistance, Rolloff rolloff);

struct StereoGain {
    float left = 1;
    float right = 1;
};

/// Left and right gains of a source of `volume` at `position`: the distance gain and the
/// balance towards the ear facing the source, both scaled by the spatial blend.
StereoGain spatialGain(const Spatial& s, float volume, Vec3 position, const ListenerPose& listener);

}  // namespace eng
