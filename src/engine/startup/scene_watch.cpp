/*
 * Turns file changes into a reload of the active scene. Each poll takes the changed paths from the
 * watcher, drops those that no loaded scene uses, and puts the rest through a DataCheck together
 * with the scenes they touch. The live World is changed only after that check comes back empty, so
 * a half-finished edit costs log lines and not the running level.
 */
#include "engine/startup/scene_watch.h"

#include "base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/startup/data_check.h"
#include "platform/watch/file_watcher.h"

#include <algorithm>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";
constexpr std::string_view kTemplateSuffix = ".json";

bool cut(std::string& text, std::string_view prefix, std::string_view suffix) {
    // Adding both lengths keeps prefix and suffix from overlapping in a short text.
    // "templates/Coin.json" has 19 characters; less 10 and 5, the 4 of "Coin" remain. On false the
    // text is unchanged.
    if (text.size() < prefix.size() + suffix.size() || text.rfind(prefix, 0) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    text = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return true;
}

/// "scenes/Level_1.scene.json" -> "Level_1"; empty for any other file.
std::string sceneNamed(const fs::path& dataDir, const fs::path& file) {
    std::string rel = file.lexically_relative(dataDir).generic_string();
    return cut(rel, "scenes/", kSceneSuffix) ? rel : std::string();
}

/// "templates/Coin.json" -> "Coin"; empty for any other file.
std::string templateNamed(const fs::path& dataDir, const fs::path& file) {
    std::string rel = file.lexically_relative(dataDir).generic_string();
    return cut(rel, "templates/", kTemplateSuffix) ? rel : std::string();
}

std::string listed(const fs::path& dataDir, const std::vector<fs::path>& files) {
    std::string text;
    for (const fs::path& f : files)
        text += (text.empty() ? "" : ", ") + f.lexically_relative(dataDir).generic_string();
    return text;
}

}  // namespace

SceneWatch::SceneWatch(World& world, std::unique_ptr<fm::platform::FileWatcher> watcher,
                       CheckSetup checkSetup, Reload reload)
    : world_(world),
      watcher_(std::move(watcher)),
      checkSetup_(std::move(checkSetup)),
      reload_(std::move(reload)) {
    // Filled in here so that poll can call reload_ without testing it.
    if (!reload_) reload_ = [](World& w, const std::string& scene) { w.scenes().loadScene(scene); };
}

// Defined here because unique_ptr needs the complete FileWatcher to delete it, and the header only
// declares that class.
SceneWatch::~SceneWatch() = default;

std::vector<fs::path> SceneWatch::folders(const fs::path& dataDir) {
    return {dataDir / "scenes", dataDir / "templates"};
}

bool SceneWatch::addScenesConcerned(const fs::path& file, std::vector<std::string>& scenes) const {
    const fs::path& dataDir = world_.dataDir();
    const std::string sceneName = sceneNamed(dataDir, file);
    const std::string templateName = templateNamed(dataDir, file);
    bool any = false;
    for (const auto& s : world_.scenes().loadedScenes()) {
        // A file that is no scene file is matched as a template, through the names of the
        // templates the scene uses.
        bool concerned = sceneName.empty()
                             ? !templateName.empty() &&
                                   world_.scenes().templatesUsedBy(s->name()).count(templateName)
                             : s->name() == sceneName;
        if (concerned && std::find(scenes.begin(), scenes.end(), s->name()) == scenes.end())
            scenes.push_back(s->name());
        // Set even when the scene was already listed; otherwise the second of two changed files of
        // one scene would be dropped by poll.
        any = any || concerned;
    }
    return any;
}

bool SceneWatch::sound(const std::vector<std::string>& scenes,
                       const std::vector<fs::path>& changed) const {
    // Each scene the edit touches as it would load now (the active one at least), and each
    // changed file on its own: a template's own problems are not the scene's.
    std::vector<fs::path> files;
    // A changed scene file arrives through both loops but is checked once. A deleted template is
    // not checked itself, though the scenes using it still are.
    auto add = [&files](const fs::path& f) {
        if (isFile(f) && std::find(files.begin(), files.end(), f) == files.end())
            files.push_back(f);
    };
    for (const std::string& scene : scenes)
        add(world_.dataDir() / "scenes" / (scene + std::string(kSceneSuffix)));
    for (const fs::path& f : changed)
        add(f);
    DataCheck check(world_.dataDir(), world_.types());
    if (checkSetup_) checkSetup_(check);
    std::vector<std::string> problems = check.run(files);
    for (const std::string& p : problems)
        log::error("{}", p);
    return problems.empty();
}

void SceneWatch::invalidateTemplates(const std::vector<fs::path>& changed) {
    for (const fs::path& f : changed)
        if (std::string name = templateNamed(world_.dataDir(), f); !name.empty())
            world_.templates().invalidate(name);
}

void SceneWatch::poll(Clock::time_point now) {
    changed_.clear();
    watcher_->poll(now, changed_);
    if (changed_.empty()) return;
    Scene* active = world_.scenes().activeScene();
    // Changes taken while no scene is active are dropped, not kept for a later frame.
    if (!active) return;
    std::vector<std::string> scenes;
    // The predicate does two jobs: it filters changed_ and fills scenes along the way.
    std::erase_if(changed_, [&](const fs::path& f) { return !addScenesConcerned(f, scenes); });
    if (changed_.empty()) return;
    // The active scene is what gets reloaded; the game's own loads bring back what it adds.
    const std::string current = active->name();
    // If only a loaded "Hud" uses the saved template while "Level_1" is active, the list becomes
    // Level_1, Hud.
    if (std::find(scenes.begin(), scenes.end(), current) == scenes.end())
        scenes.insert(scenes.begin(), current);
    const std::string what = listed(world_.dataDir(), changed_);
    // After a refusal the cached templates stay, and the files are not tried again until the
    // watcher next reports them.
    if (!sound(scenes, changed_)) {
        log::warn("kept {} as it was: {} has problems (listed above)", current, what);
        return;
    }
    // This has to come before the reload, which could otherwise build from the old cached
    // templates.
    invalidateTemplates(changed_);
    // current is a copy of the name, since the reload may destroy the scene that active points to
    // and the log line still needs it.
    reload_(world_, current);
    log::info("reloaded {} after {} changed", current, what);
}

}  // namespace eng
