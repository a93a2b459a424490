#include "engine/scene/scene_manager.h"

#include "base/log.h"
#include "engine/scene/detail/object_graph.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

bool readBuildList(const std::filesystem::path& file, ReadContext& ctx,
                   std::vector<std::string>& names) {
    Json doc;
    if (!ctx.parseFile(file, doc)) return false;
    const Json* list = ReadContext::member(doc, "scenes");
    if (!list || !list->is_array()) {
        ctx.expected("{\"scenes\": [\"SceneName\", ...]}", doc);
        return false;
    }
    ReadContext::Step step(ctx, "scenes");
    names.assign(list->size(), std::string());
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        ReadContext::Step at(ctx, i);
        if (!(*list)[i].is_string()) {
            ctx.expected("a scene name", (*list)[i]);
            ok = false;
        } else {
            names[i] = (*list)[i].get<std::string>();
        }
    }
    return ok;
}

bool SceneManager::loadBuildList(const std::filesystem::path& file) {
    ReadContext ctx(file.string());
    std::vector<std::string> names;
    bool ok = readBuildList(file, ctx, names);
    for (const std::string& e : ctx.errors())
        log::error("{}", e);
    // Build indices are positions: one bad entry would shift the rest, so keep the old list.
    if (!ok) return false;
    build_ = std::move(names);
    return true;
}

int SceneManager::buildIndex(const std::string& name) const {
    auto it = std::find(build_.begin(), build_.end(), name);
    return it == build_.end() ? -1 : static_cast<int>(it - build_.begin());
}

void SceneManager::registerSource(const std::string& name, std::string json) {
    sources_[name] = std::move(json);
}

bool SceneManager::exists(const std::string& name) const {
    return sources_.count(name) || isFile(world_.dataDir() / "scenes" / (name + ".scene.json"));
}

void SceneManager::loadScene(const std::string& name) {
    requests_.push_back({name, false});
}

void SceneManager::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(build_.size())) {
        log::error("loadScene({}): no scene has that build index (the list has {})", index,
                   build_.size());
        return;
    }
    loadScene(build_[static_cast<std::size_t>(index)]);
}

void SceneManager::loadSceneAdditiveAsync(const std::string& name) {
    requests_.push_back({name, true});
}

void SceneManager::unloadSceneAsync(const std::string& name) {
    unloads_.push_back(name);
}

Scene* SceneManager::activeSceneOrCreate() {
    if (!active_) active_ = &graphOf(world_).createScene("Untitled", -1);
    active_->loaded_ = true;
    return active_;
}

bool SceneManager::setActiveScene(const std::string& name) {
    Scene* s = getSceneByName(name);
    if (!s) return false;
    active_ = s;
    return true;
}

Scene* SceneManager::getSceneByName(const std::string& name) const {
    for (const auto& s : loadedScenes())
        if (s->name() == name && !s->unloading_) return s.get();
    return nullptr;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::loadedScenes() const {
    return graphOf(world_).loadedScenes();
}

void SceneManager::unloadNow(Scene& scene) {
    if (active_ == &scene) active_ = nullptr;
    graphOf(world_).unloadScene(scene);
}

void SceneManager::addSceneLoadedListener(const Object& owner, LoadedListener fn) {
    listeners_.push_back({owner.lifeToken(), std::move(fn)});
}

Scene* SceneManager::loadDormant(const std::string& name, std::vector<std::string>& errors) {
    std::string file;
    std::optional<Json> doc =
        readDocument(sources_, name, world_.dataDir() / "scenes" / (name + ".scene.json"), "scene",
                     file, errors);
    if (!doc) return nullptr;
    Scene& scene = graphOf(world_).createScene(name, buildIndex(name));
    LoadContext ctx(world_, file);
    buildScene(*doc, scene, ctx);
    for (const std::string& e : ctx.errors())
        errors.push_back(e);
    return &scene;
}

Scene* SceneManager::load(const std::string& name, std::vector<GameObject*>& roots) {
    std::vector<std::string> errors;
    Scene* scene = loadDormant(name, errors);
    for (const std::string& e : errors)
        log::error("{}", e);
    if (!scene) return nullptr;
    scene->loaded_ = true;
    roots = scene->rootObjects();
    return scene;
}

void SceneManager::processPending() {
    if (requests_.empty()) return;
    std::vector<Request> requests;
    requests.swap(requests_);  // loads asked for during these loads wait a frame
    for (const Request& r : requests) {
        if (!exists(r.name)) {
            log::error("load of scene: no scene named \"{}\" (data/scenes/{}.scene.json)", r.name,
                       r.name);
            continue;
        }
        if (!r.additive) {
            std::vector<Scene*> old;
            for (const auto& s : loadedScenes())
                old.push_back(s.get());
            for (Scene* s : old)
                graphOf(world_).unloadScene(*s);
            active_ = nullptr;
        }
        std::vector<GameObject*> roots;
        Scene* scene = load(r.name, roots);
        if (!scene) continue;
        if (!r.additive || !active_) active_ = scene;
        graphOf(world_).activate(roots);
        if (!r.additive) {
            std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
            std::vector<Listener> now = listeners_;
            for (const Listener& l : now)
                if (!l.owner.expired()) l.fn(scene->name(), scene->buildIndex());
        }
        graphOf(world_).runStartPass();
    }
}

void SceneManager::processUnloads() {
    if (unloads_.empty()) return;
    std::vector<std::string> names;
    names.swap(unloads_);
    for (const std::string& n : names) {
        Scene* s = getSceneByName(n);
        if (!s) continue;
        if (active_ == s) active_ = nullptr;
        graphOf(world_).unloadScene(*s);
        if (!active_ && !loadedScenes().empty()) active_ = loadedScenes().front().get();
    }
}

}  // namespace eng
