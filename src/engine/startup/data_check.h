// DataCheck: loads every file under the data folder and lists every problem it finds.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class TypeRegistry;
class World;
class GameObject;

class DataCheck {
public:
    /// Checks one file; problems are appended as "file: where: what".
    using Validator = std::function<void(World& scratch, const std::filesystem::path& file,
                                         std::vector<std::string>& problems)>;

    DataCheck(std::filesystem::path dataDir, const TypeRegistry& types);
    // The built-in validators refer back to this object's checks.
    DataCheck(const DataCheck&) = delete;
    DataCheck& operator=(const DataCheck&) = delete;

    /// Files whose path relative to the data folder starts with `prefix` use this validator
    /// instead of the plain JSON check (the longest matching prefix wins).
    void addValidator(std::string prefix, Validator validator);
    /// Prepares the scratch World before any file is read (asset loaders, so that asset names
    /// in scenes and templates are checked too); problems found while preparing come first.
    using WorldSetup = std::function<void(World& scratch, std::vector<std::string>& problems)>;
    void addWorldSetup(WorldSetup setup) { worldSetups_.push_back(std::move(setup)); }
    void addWorldSetup(std::function<void(World&)> setup) {
        worldSetups_.push_back(
            [s = std::move(setup)](World& w, std::vector<std::string>&) { s(w); });
    }
    /// Looks at every object tree the check loads (each scene's roots, each template's
    /// prototype, inactive parts included); `file` names where it came from.
    using ObjectCheck = std::function<void(const GameObject& root, const std::string& file,
                                           std::vector<std::string>& problems)>;
    void addObjectCheck(ObjectCheck check) { objectChecks_.push_back(std::move(check)); }
    /// Runs every check; returns the problems in file order.
    std::vector<std::string> run();
    /// Runs the checks of these files only, in a fresh scratch World, as run() would.
    std::vector<std::string> run(const std::vector<std::filesystem::path>& files);

private:
    void checkFiles(const std::vector<std::filesystem::path>& files,
                    std::vector<std::string>& problems);

    std::filesystem::path dataDir_;
    const TypeRegistry& types_;
    std::vector<std::pair<std::string, Validator>> validators_;
    std::vector<WorldSetup> worldSetups_;
    std::vector<ObjectCheck> objectChecks_;
};

/// Checks a file holding one JSON object per line (the language files); a line's problems
/// read "file: line N: message".
void checkJsonLines(const std::filesystem::path& file, std::vector<std::string>& problems);

}  // namespace eng
