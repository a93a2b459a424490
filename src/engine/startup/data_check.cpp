/*
 * Runs data files through validators picked by path prefix and gathers the problems as text in one
 * list. checkFiles builds a single scratch World for the whole batch, applies the world setups to
 * it, then hands each file to its validator, or to a plain JSON parse when no prefix matches and
 * the name ends in .json. Scenes and templates are really built in that World, and the registered
 * object checks then look at the result. Validators, setups and object checks have to be
 * registered before run() to take part in it.
 */
#include "engine/startup/data_check.h"

#include "base/read_context.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: the sizes are unsigned, so for an s shorter than the suffix
    // the subtraction would wrap and compare would throw.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

using ObjectChecks = std::vector<DataCheck::ObjectCheck>;

/// The readers never throw; should one still do so, the check reports it and goes on.
void runValidator(const DataCheck::Validator& validator, World& scratch, const fs::path& file,
                  std::vector<std::string>& problems) {
    // Problems the validator appended before it threw stay in the list, and the files after this
    // one are still checked.
    try {
        validator(scratch, file, problems);
    } catch (const std::exception& e) {
        problems.push_back(file.string() + ": the reader of this file failed: " + e.what());
    }
}

void runObjectChecks(const ObjectChecks& checks, const GameObject& root, const fs::path& file,
                     std::vector<std::string>& problems) {
    for (const auto& check : checks)
        check(root, file.string(), problems);
}

void checkScene(World& scratch, const fs::path& file, const ObjectChecks& checks,
                std::vector<std::string>& problems) {
    std::string name = file.filename().string();
    // Relies on checkFiles having turned away names without this suffix. "Level_1.scene.json" has
    // 18 characters and the suffix 11, which leaves the 7 of "Level_1".
    name = name.substr(0, name.size() - std::string(".scene.json").size());
    Scene* s = scratch.scenes().loadDormant(name, problems);
    if (!s) return;
    for (const GameObject* root : s->rootObjects())
        runObjectChecks(checks, *root, file, problems);
    // The scratch World is shared by the whole batch, so each scene is unloaded before the next
    // file instead of piling up.
    scratch.scenes().unloadNow(*s);
}

void checkTemplate(World& scratch, const fs::path& file, const ObjectChecks& checks,
                   std::vector<std::string>& problems) {
    std::string name = file.stem().string();
    const GameObject* prototype = scratch.templates().get(name);
    // Copied before the null test below, so that a template without a prototype still gets its
    // recorded problems reported.
    for (const std::string& p : scratch.templates().problems(name))
        problems.push_back(p);
    if (prototype) runObjectChecks(checks, *prototype, file, problems);
}

void append(std::vector<std::string>& problems, const ReadContext& ctx) {
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
}

void checkBuildList(World& scratch, const fs::path& file, std::vector<std::string>& problems) {
    ReadContext ctx(file.string());
    std::vector<std::string> names;
    if (readBuildList(file, ctx, names)) {
        ReadContext::Step step(ctx, "scenes");
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Each Step adds one part to the place an error names and lasts for its scope, so a
            // missing third scene is reported under "scenes", index 2.
            ReadContext::Step at(ctx, i);
            if (!scratch.scenes().exists(names[i]))
                ctx.error("no scene named \"" + names[i] + "\" (no file scenes/" + names[i] +
                          ".scene.json)");
        }
    }
    append(problems, ctx);
}

void checkJson(World&, const fs::path& file, std::vector<std::string>& problems) {
    ReadContext ctx(file.string());
    // The parsed document is dropped; only the errors left in ctx matter here.
    Json doc;
    ctx.parseFile(file, doc);
    append(problems, ctx);
}

}  // namespace

void checkJsonLines(const fs::path& file, std::vector<std::string>& problems) {
    ReadContext ctx(file.string());
    std::string text;
    if (ctx.readFile(file, text)) {
        std::istringstream in(text);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // The \r makes an empty line of a file with CRLF line ends count as blank.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            ReadContext::Step step(ctx, "line " + std::to_string(n));
            Json doc;
            // The object test waits for a successful parse, so a broken line is not also reported
            // as being no object.
            if (ctx.parse(line, doc)) ctx.isObject(doc, "a JSON object");
        }
    }
    append(problems, ctx);
}

// The scene and template lambdas read objectChecks_ when they run, so checks added after
// construction count as well. The type registry is held by reference and must outlive this object.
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
    // Outside names (a --data-dir of any length, files named anything): the error_code
    // forms of the file-system calls, so that nothing here throws.
    std::error_code ec;
    if (!fs::is_directory(dataDir_, ec)) {
        problems.push_back(dataDir_.string() + ": the data folder does not exist");
        return problems;
    }
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(dataDir_, ec), end;
    // fileEc is separate from ec, so an entry whose status cannot be read is skipped without
    // ending the walk.
    for (; !ec && it != end; it.increment(ec))
        if (std::error_code fileEc; it->is_regular_file(fileEc)) files.push_back(it->path());
    // A failed walk is reported, yet the files found up to then are still checked.
    if (ec) problems.push_back(dataDir_.string() + ": cannot list every file: " + ec.message());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());
    checkFiles(files, problems);
    return problems;
}

std::vector<std::string> DataCheck::run(const std::vector<fs::path>& files) {
    std::vector<std::string> problems;
    checkFiles(files, problems);
    return problems;
}

void DataCheck::checkFiles(const std::vector<fs::path>& files, std::vector<std::string>& problems) {
    World scratch({dataDir_, 0, &types_});
    // checkTemplate copies the template problems into the list, so they need not be logged as
    // well.
    scratch.templates().setLogProblems(false);
    for (const WorldSetup& setup : worldSetups_)
        setup(scratch, problems);
    for (const fs::path& file : files) {
        // This works on the text of the paths alone: files must be spelled with the same root as
        // dataDir_, or no prefix will match. The generic form has forward slashes, as the prefixes
        // do.
        std::string rel = file.lexically_relative(dataDir_).generic_string();
        const Validator* best = nullptr;
        std::size_t bestLen = 0;
        // With >=, a later validator for the same prefix replaces an earlier one, built-in ones
        // included. Among different prefixes "scenes/menu/" (12 characters) beats "scenes/" (7).
        // best points into validators_, which therefore must not grow while files are being
        // checked.
        for (const auto& [prefix, v] : validators_)
            if (rel.rfind(prefix, 0) == 0 && prefix.size() >= bestLen) {
                best = &v;
                bestLen = prefix.size();
            }
        if (best) {
            // Tested before any validator runs, because checkScene cuts the suffix off without
            // looking.
            if (rel.rfind("scenes/", 0) == 0 && !endsWith(rel, ".scene.json")) {
                problems.push_back(file.string() + ": scene files end in .scene.json");
                continue;
            }
            runValidator(*best, scratch, file, problems);
        } else if (endsWith(rel, ".json")) {
            checkJson(scratch, file, problems);
        }
    }
}

}  // namespace eng
