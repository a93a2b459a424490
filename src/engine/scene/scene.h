// Scene: one loaded scene's name, build index and root objects.
#pragma once

#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    /// Index in the build list, or -1 for scenes outside it.
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class ObjectGraph;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
    bool loaded_ = false;
    bool unloading_ = false;
};

}  // namespace eng
