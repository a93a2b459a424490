#include "engine/animation/animation_types.h"

#include "base/log.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<AnimatorController> readController(const fs::path& file,
                                                   std::vector<std::string>& problems) {
    ReadContext ctx(file.string());
    auto controller = readAnimatorController(file, ctx);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    return controller;
}

/// Loads controllers by name; problems are logged (the game goes on with what was read) or,
/// in the data check, left to the file validator that reports them.
void registerLoader(World& world, fs::path dir, bool logProblems) {
    world.assets().registerKind(
        AnimatorController::kAssetKind,
        [dir = std::move(dir), logProblems](const std::string& name,
                                            std::string& error) -> std::shared_ptr<void> {
            fs::path file = dir / (name + ".json");
            if (!fs::exists(file)) {
                error = "no animator controller " + file.string();
                return nullptr;
            }
            std::vector<std::string> problems;
            auto controller = readController(file, problems);
            if (logProblems)
                for (const std::string& p : problems)
                    log::warn("{}", p);
            if (!controller) error = problems.empty() ? "unreadable " + file.string() : problems[0];
            return controller;
        });
}

}  // namespace

void registerAnimationTypes(TypeRegistry& types) {
    types.add<Animator>("Animator");
}

void addAnimation(World& world) {
    addAnimation(world, world.dataDir() / "anim");
}

void addAnimation(World& world, const fs::path& animDir) {
    registerLoader(world, animDir, true);
    world.addSubsystem(std::make_unique<AnimationSystem>());
}

void checkAnimatorFile(World& scratch, const fs::path& file, std::vector<std::string>& problems) {
    if (file.extension() != ".json") return;
    // Files are checked in path order, so anim/ comes before scenes/ and templates/: with the
    // loader in place, an Animator naming a missing controller is reported there.
    if (!scratch.assets().hasKind(AnimatorController::kAssetKind))
        registerLoader(scratch, file.parent_path(), false);
    readController(file, problems);
}

}  // namespace eng
