/*
 * Runs the registered setups in order and finds the data folder by trying places in turn.
 */
#include "engine/startup/run_setup.h"

#include <cstdlib>

namespace eng {

namespace fs = std::filesystem;

namespace {
fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the working directory stands in.
    return ec ? fs::current_path() : exe.parent_path();
}
}  // namespace

void RunSetup::setUp(World& world, const AppOptions& options) const {
    for (const Setup& s : setups_)
        s(world, options);
}

void RunSetup::setUpCheck(DataCheck& check) const {
    for (const CheckSetup& s : checkSetups_)
        s(check);
}

fs::path resolveDataDir(const AppOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // An empty variable counts as unset.
    if (const char* env = std::getenv("FLETCHMOOR_DATA"); env && *env) return env;
    fs::path dir = executableDir();
    std::error_code ec;
    // For a program in /opt/bin: /opt/bin/data, then /opt/bin/../share/fletchmoor/data.
    for (const fs::path& candidate : {dir / "data", dir / ".." / "share" / "fletchmoor" / "data"})
        if (fs::is_directory(candidate, ec)) return candidate;
#ifdef FM_SOURCE_DATA_DIR
    // Returned without testing that it exists.
    return FM_SOURCE_DATA_DIR;
#else
    return "data";
#endif
}

}  // namespace eng
