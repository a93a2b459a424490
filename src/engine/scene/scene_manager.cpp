/*
 * Scene changes are queued as requests and carried out at two points: processPending() starts and
 * advances loads, processUnloads() removes scenes. A single-mode load is finished within one call,
 * while an additive load becomes a PendingLoad whose root objects are built over as many frames as
 * the budget needs and then woken together. Its progress lives in an AsyncLoadState shared by the
 * request, the batch behind the loading bar and the caller's handle. The world's object graph owns
 * the scenes; active_ is a raw pointer into it, so code that unloads a scene must also reset or
 * replace active_.
 */
#include "engine/scene/scene_manager.h"

#include "base/log.h"
#include "engine/scene/detail/object_graph.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

float AsyncLoad::progress() const {
    if (!state_ || state_->outcome == AsyncLoadState::Outcome::Loaded) return 1;
    // Zero stands both for a file that is not read yet and for a scene without roots. Returning
    // here also keeps the unsigned total - 1 below from wrapping round to a huge number.
    if (state_->total == 0) return 0;
    // The last root's share is only given once the scene has woken.
    std::size_t built = std::min(state_->built, state_->total - 1);
    // With 4 roots all built but the scene not yet awake, this gives 3/4 = 0.75; the jump to 1
    // comes when finishLoad() sets Loaded.
    return static_cast<float>(built) / static_cast<float>(state_->total);
}

bool AsyncLoad::isDone() const {
    return outcome() != AsyncLoadState::Outcome::Pending;
}

bool AsyncLoad::succeeded() const {
    return outcome() == AsyncLoadState::Outcome::Loaded;
}

AsyncLoadState::Outcome AsyncLoad::outcome() const {
    return state_ ? state_->outcome : AsyncLoadState::Outcome::Loaded;
}

namespace {
std::filesystem::path scenePath(const World& world, const std::string& name) {
    return world.dataDir() / "scenes" / (name + ".scene.json");
}
}  // namespace

/// An additive load under way: the parsed file, the reader's place and the scene being built.
struct SceneManager::PendingLoad {
    std::shared_ptr<AsyncLoadState> state;
    Json doc;
    const Json* objects = nullptr;  // inside doc; null when the file has no object list
    std::unique_ptr<LoadContext> ctx;
    Scene* scene = nullptr;  // a loading scene of the object graph
};

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
    // The World's shutdown has freed the loading scenes; handles that outlive it read cancelled.
    for (const auto& l : loads_)
        l->state->outcome = AsyncLoadState::Outcome::Cancelled;
}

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
    // Bad entries stay as empty strings so that the good ones keep their positions, and the loop
    // carries on so that one read reports each bad entry. ["A", 5, "B"] fills names with "A", "",
    // "B" and returns false.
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

// A name listed more than once gives its first position.
int SceneManager::buildIndex(const std::string& name) const {
    auto it = std::find(build_.begin(), build_.end(), name);
    return it == build_.end() ? -1 : static_cast<int>(it - build_.begin());
}

void SceneManager::registerSource(const std::string& name, std::string json) {
    sources_[name] = std::move(json);
}

bool SceneManager::exists(const std::string& name) const {
    return sources_.count(name) || isFile(scenePath(world_, name));
}

void SceneManager::loadScene(const std::string& name) {
    requests_.push_back({name, nullptr});
}

void SceneManager::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(build_.size())) {
        log::error("loadScene({}): no scene has that build index (the list has {})", index,
                   build_.size());
        return;
    }
    loadScene(build_[static_cast<std::size_t>(index)]);
}

AsyncLoad SceneManager::loadSceneAdditiveAsync(const std::string& name) {
    // With nothing pending, the last batch is over, so its finished loads stop counting towards
    // the loading bar. The check has to come before the new request is queued, since that request
    // would itself make it true.
    if (!additiveLoadsPending()) batch_.clear();
    auto state = std::make_shared<AsyncLoadState>();
    state->name = name;
    batch_.push_back(state);
    requests_.push_back({name, state});
    return AsyncLoad(std::move(state));
}

void SceneManager::setLoadTimeBudget(std::chrono::microseconds perFrame) {
    timeBudget_ = perFrame;
    // budgetSpent() looks at the root budget first, so a value left here would keep the time
    // budget from taking effect.
    rootBudget_ = 0;
}

void SceneManager::setLoadRootBudget(int rootsPerFrame) {
    rootBudget_ = std::max(rootsPerFrame, 0);
}

bool SceneManager::additiveLoadsPending() const {
    return !loads_.empty() || std::any_of(requests_.begin(), requests_.end(),
                                          [](const Request& r) { return r.additive != nullptr; });
}

float SceneManager::additiveLoadProgress() const {
    if (!additiveLoadsPending()) return 1;
    std::size_t built = 0, total = 0;
    // Suppose one load has finished with 3 roots, one has built 1 of 4, and one is still unread.
    // That makes (3 + 1 + 0) / (3 + 4 + 1) = 0.5. The bar can move back when an unread file turns
    // out to hold many roots.
    for (const auto& s : batch_) {
        if (s->outcome == AsyncLoadState::Outcome::Failed ||
            s->outcome == AsyncLoadState::Outcome::Cancelled)
            continue;
        bool loaded = s->outcome == AsyncLoadState::Outcome::Loaded;
        built += loaded ? s->total : s->built;
        total += s->read ? s->total : 1;
    }
    return total ? static_cast<float>(built) / static_cast<float>(total) : 0.f;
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
    // Skipping a scene that is already unloading keeps callbacks run during its teardown from
    // making it active again by name.
    for (const auto& s : loadedScenes())
        if (s->name() == name && !s->unloading_) return s.get();
    return nullptr;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::loadedScenes() const {
    return graphOf(world_).loadedScenes();
}

void SceneManager::unloadNow(Scene& scene) {
    // No other scene is chosen in its place, unlike in processUnloads(); active_ stays null until
    // something sets it.
    if (active_ == &scene) active_ = nullptr;
    graphOf(world_).unloadScene(scene);
}

void SceneManager::addSceneLoadedListener(const Object& owner, LoadedListener fn) {
    listeners_.push_back({owner.lifeToken(), std::move(fn)});
}

Scene* SceneManager::loadDormant(const std::string& name, std::vector<std::string>& errors) {
    std::string file;
    std::optional<Json> doc =
        readDocument(sources_, name, scenePath(world_, name), "scene", file, errors);
    // Null means the document could not be read. Problems met later, while building, are added to
    // errors but the scene is still returned, so callers must look at both. Nothing is woken here;
    // that is left to whoever passes the roots to activate().
    if (!doc) return nullptr;
    Scene& scene = graphOf(world_).createScene(name, buildIndex(name));
    LoadContext ctx(world_, file);
    buildScene(*doc, scene, ctx);
    for (const std::string& e : ctx.errors())
        errors.push_back(e);
    templatesUsed_[name] = ctx.templatesUsed();
    return &scene;
}

std::set<std::string> SceneManager::templatesUsedBy(const std::string& name) const {
    auto it = templatesUsed_.find(name);
    if (it == templatesUsed_.end()) return {};
    // The stored set holds direct uses, so a copy is widened through the template includes as they
    // are known at the time of this call.
    std::set<std::string> used = it->second;
    world_.templates().addIncluded(used);
    return used;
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

bool SceneManager::reportMissing(const std::string& name) const {
    if (exists(name)) return false;
    log::error("load of scene: no scene named \"{}\" (data/scenes/{}.scene.json)", name, name);
    return true;
}

void SceneManager::processPending() {
    if (requests_.empty() && loads_.empty()) return;
    // Taken before the requests are handled, so reading files and running single-mode loads in
    // this call also use up the time budget of the additive loads.
    Clock::time_point frameStart = Clock::now();
    std::vector<Request> requests;
    requests.swap(requests_);  // loads asked for during these loads wait a frame
    for (Request& r : requests) {
        if (r.additive)
            beginAdditive(std::move(r.additive));
        else
            loadSingle(r.name);
    }
    advanceLoads(frameStart);
}

void SceneManager::loadSingle(const std::string& name) {
    // Checked before anything is torn down: an unknown name leaves the loaded scenes and the
    // additive loads as they were.
    if (reportMissing(name)) return;
    // Additive requests queued after this one have not reached loads_ yet, so they are spared and
    // begin once this load is done.
    cancelLoads(nullptr);
    // The pointers are copied first so that unloading does not happen while iterating over the
    // graph's own list.
    std::vector<Scene*> old;
    for (const auto& s : loadedScenes())
        old.push_back(s.get());
    for (Scene* s : old)
        graphOf(world_).unloadScene(*s);
    active_ = nullptr;
    std::vector<GameObject*> roots;
    Scene* scene = load(name, roots);
    // The old scenes are gone by now, so a document that cannot be read leaves active_ null.
    if (!scene) return;
    active_ = scene;
    graphOf(world_).activate(roots);
    // Listeners run after the scene has woken and is active, but before the start pass, so what
    // they set up is in place when start runs.
    raiseSceneLoaded(*scene);
    graphOf(world_).runStartPass();
}

void SceneManager::raiseSceneLoaded(const Scene& scene) {
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    // Calling from a copy lets a listener add further listeners without disturbing this loop. The
    // owner is tested again before each call because an earlier listener may have destroyed it.
    std::vector<Listener> now = listeners_;
    for (const Listener& l : now)
        if (!l.owner.expired()) l.fn(scene.name(), scene.buildIndex());
}

void SceneManager::beginAdditive(std::shared_ptr<AsyncLoadState> state) {
    if (reportMissing(state->name)) {
        state->outcome = AsyncLoadState::Outcome::Failed;
        return;
    }
    std::vector<std::string> errors;
    std::string file;
    std::optional<Json> doc =
        readDocument(sources_, state->name, scenePath(world_, state->name), "scene", file, errors);
    for (const std::string& e : errors)
        log::error("{}", e);
    if (!doc) {
        state->outcome = AsyncLoadState::Outcome::Failed;
        return;
    }
    // The document must be in its final place before beginScene() runs, because objects points
    // into it. Holding the load by unique_ptr keeps that address fixed while loads_ grows or
    // shrinks.
    auto load = std::make_unique<PendingLoad>();
    load->doc = std::move(*doc);
    load->scene = &graphOf(world_).createLoadingScene(state->name, buildIndex(state->name));
    load->ctx = std::make_unique<LoadContext>(world_, file);
    // A file without an object list loads as an empty scene, its problem logged at the end.
    load->objects = beginScene(load->doc, *load->scene, *load->ctx);
    state->total = load->objects ? load->objects->size() : 0;
    // From here additiveLoadProgress() counts the real number of roots instead of the placeholder
    // of one.
    state->read = true;
    load->state = std::move(state);
    loads_.push_back(std::move(load));
}

bool SceneManager::budgetSpent(int builtThisFrame, Clock::time_point frameStart) const {
    if (rootBudget_ > 0) return builtThisFrame >= rootBudget_;
    return Clock::now() - frameStart >= timeBudget_;
}

// Loads are finished strictly from the front. With a root budget of 2 and loads of 3 roots and 1
// root, the first call builds two; the second builds the third, wakes that scene, then builds and
// wakes the other. A scene without roots skips the inner loop and is finished even when the budget
// is spent.
void SceneManager::advanceLoads(Clock::time_point frameStart) {
    int built = 0;
    while (!loads_.empty()) {
        PendingLoad& l = *loads_.front();
        while (l.state->built < l.state->total) {
            if (built > 0 && budgetSpent(built, frameStart)) return;
            buildSceneRoot(*l.objects, l.state->built, *l.scene, *l.ctx);
            ++l.state->built;
            ++built;
        }
        // Finishing runs component callbacks, so the load leaves the list first: cancelLoads() can
        // then no longer find it and discard a scene that is being published.
        std::unique_ptr<PendingLoad> done = std::move(loads_.front());
        loads_.erase(loads_.begin());
        finishLoad(std::move(done));
    }
}

void SceneManager::finishLoad(std::unique_ptr<PendingLoad> load) {
    // This waits until the last root is built, and its problems end up in the same error list that
    // is logged next.
    load->ctx->resolveAll();
    for (const std::string& e : load->ctx->errors())
        log::error("{}", e);
    templatesUsed_[load->state->name] = load->ctx->templatesUsed();
    Scene& scene = *load->scene;
    graphOf(world_).publishScene(scene);
    scene.loaded_ = true;
    if (!active_) active_ = &scene;
    // The whole scene wakes at once, so execution priority orders awake across all of it.
    graphOf(world_).activate(std::vector<GameObject*>(scene.rootObjects()));
    // Set between waking and the start pass: a handle read during awake still says Pending, while
    // one read during start says Loaded.
    load->state->outcome = AsyncLoadState::Outcome::Loaded;
    graphOf(world_).runStartPass();
}

// A null name cancels each load under way; otherwise those with that scene name.
void SceneManager::cancelLoads(const std::string* onlyNamed) {
    std::erase_if(loads_, [&](const std::unique_ptr<PendingLoad>& l) {
        if (onlyNamed && l->state->name != *onlyNamed) return false;
        log::info("additive load of scene \"{}\" cancelled after {} of {} root objects",
                  l->state->name, l->state->built, l->state->total);
        l->state->outcome = AsyncLoadState::Outcome::Cancelled;
        graphOf(world_).discardLoadingScene(*l->scene);
        return true;
    });
}

void SceneManager::processUnloads() {
    if (unloads_.empty()) return;
    std::vector<std::string> names;
    // Swapping the list out means that unloads requested by callbacks during this pass wait for
    // the next one.
    names.swap(unloads_);
    for (const std::string& n : names) {
        // The same name may be both loading and loaded, so both are dealt with. Of several loaded
        // scenes sharing the name, one request removes the first.
        cancelLoads(&n);
        Scene* s = getSceneByName(n);
        if (!s) continue;
        if (active_ == s) active_ = nullptr;
        graphOf(world_).unloadScene(*s);
        // The oldest remaining scene takes over; with none left, active_ stays null.
        if (!active_ && !loadedScenes().empty()) active_ = loadedScenes().front().get();
    }
}

}  // namespace eng
