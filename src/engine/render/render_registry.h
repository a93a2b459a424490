// RenderRegistry: the enabled cameras, renderers, lights and effects the renderer draws.
#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

namespace eng {

class Camera;
class MeshRenderer;
class Light;
class RenderSettings;
class TrailRenderer;
class ParticleEmitter;

/// Components add themselves in onEnable and leave in onDisable, so the lists hold exactly the
/// enabled ones, in the order they were enabled.
class RenderRegistry {
public:
    template <class T>
    void add(T* c) {
        list<T>().push_back(c);
    }
    template <class T>
    void remove(T* c) {
        std::erase(list<T>(), c);
    }
    template <class T>
    const std::vector<T*>& all() const {
        return std::get<std::vector<T*>>(lists_);
    }

private:
    template <class T>
    std::vector<T*>& list() {
        return std::get<std::vector<T*>>(lists_);
    }
    std::tuple<std::vector<Camera*>, std::vector<MeshRenderer*>, std::vector<Light*>,
               std::vector<RenderSettings*>, std::vector<TrailRenderer*>,
               std::vector<ParticleEmitter*>>
        lists_;
};

}  // namespace eng
