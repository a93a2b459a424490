#include "engine/startup/data_check.h"

#include "engine/scene/reflection.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

using ObjectChecks = std::vector<DataCheck::ObjectCheck>;

void runObjectChecks(const ObjectChecks& checks, const GameObject& root, const fs::path& file,
                     std::vector<std::string>& problems) {
    for (const auto& check : checks)
        check(root, file.string(), problems);
}

void checkScene(World& scratch, const fs::path& file, const ObjectChecks& checks,
                std::vector<std::string>& problems) {
    std::string name = file.filename().string();
    name = name.substr(0, name.size() - std::string(".scene.json").size());
    Scene* s = scratch.scenes().loadDormant(name, problems);
    if (!s) return;
    for (const GameObject* root : s->rootObjects())
        runObjectChecks(checks, *root, file, problems);
    scratch.scenes().unloadNow(*s);
}

void checkTemplate(World& scratch, const fs::path& file, const ObjectChecks& checks,
                   std::vector<std::string>& problems) {
    std::string name = file.stem().string();
    const GameObject* prototype = scratch.templates().get(name);
    for (const std::string& p : scratch.templates().problems(name))
        problems.push_back(p);
    if (prototype) runObjectChecks(checks, *prototype, file, problems);
}

void checkBuildList(World& scratch, const fs::path& file, std::vector<std::string>& problems) {
    auto text = readTextFile(file, problems);
    if (!text) return;
    auto doc = parseJsonText(*text, file.string(), problems);
    if (!doc) return;
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        problems.push_back(file.string() + ": expected {\"scenes\": [\"SceneName\", ...]}");
        return;
    }
    const Json& list = (*doc)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = file.string() + ": scenes[" + std::to_string(i) + "]: ";
        if (!list[i].is_string())
            problems.push_back(where + "expected a scene name");
        else if (!scratch.scenes().exists(list[i].get<std::string>()))
            problems.push_back(where + "no scene file scenes/" + list[i].get<std::string>() +
                               ".scene.json");
    }
}

void checkJson(World&, const fs::path& file, std::vector<std::string>& problems) {
    if (auto text = readTextFile(file, problems)) parseJsonText(*text, file.string(), problems);
}

}  // namespace

void checkJsonLines(const fs::path& file, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file.string() + ": cannot be opened");
        return;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::vector<std::string> local;
        auto doc = parseJsonText(line, file.string() + ":" + std::to_string(n), local);
        if (!doc)
            problems.push_back(file.string() + ":" + std::to_string(n) + ": not a JSON object");
        else if (!doc->is_object())
            problems.push_back(file.string() + ":" + std::to_string(n) +
                               ": expected a JSON object");
    }
}

DataCheck::DataCheck(fs::path dataDir, const TypeRegistry& types)
    : dataDir_(std::move(dataDir)), types_(types) {
    // Scenes and templates are loaded as the game loads them, then every object check looks
    // at what was built.
    addValidator("scenes/", [this](World& w, const fs::path& f, std::vector<std::string>& p) {
        checkScene(w, f, objectChecks_, p);
    });
    addValidator("templates/", [this](World& w, const fs::path& f, std::vector<std::string>& p) {
        checkTemplate(w, f, objectChecks_, p);
    });
    addValidator("build.json", checkBuildList);
    addValidator("lang/", [](World&, const fs::path& f, std::vector<std::string>& p) {
        checkJsonLines(f, p);
    });
}

void DataCheck::addValidator(std::string prefix, Validator validator) {
    validators_.emplace_back(std::move(prefix), std::move(validator));
}

std::vector<std::string> DataCheck::run() {
    std::vector<std::string> problems;
    if (!fs::is_directory(dataDir_)) {
        problems.push_back(dataDir_.string() + ": the data folder does not exist");
        return problems;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir_))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    World scratch({dataDir_, 0, &types_});
    scratch.templates().setLogProblems(false);
    for (const WorldSetup& setup : worldSetups_)
        setup(scratch, problems);
    for (const fs::path& file : files) {
        std::string rel = fs::relative(file, dataDir_).generic_string();
        const Validator* best = nullptr;
        std::size_t bestLen = 0;
        for (const auto& [prefix, v] : validators_)
            if (rel.rfind(prefix, 0) == 0 && prefix.size() >= bestLen) {
                best = &v;
                bestLen = prefix.size();
            }
        if (best) {
            if (rel.rfind("scenes/", 0) == 0 && !endsWith(rel, ".scene.json")) {
                problems.push_back(file.string() + ": scene files end in .scene.json");
                continue;
            }
            (*best)(scratch, file, problems);
        } else if (endsWith(rel, ".json")) {
            checkJson(scratch, file, problems);
        }
    }
    return problems;
}

}  // namespace eng
