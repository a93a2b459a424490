// The core's explicit lists: its component types, its services and its command-line tool.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
struct AppOptions;
}  // namespace eng

namespace fm {

/// Registers every component type of the core.
void registerCoreTypes(eng::TypeRegistry& types);
/// Installs the core services: the store under --save-dir (or the user's data folder), the
/// system clock, the language (--lang or the locale) and the saver keys of settings.json; and
/// the data check of the "saver" entry.
void addCoreServices(eng::RunSetup& app);
/// Answers --prefs dump, --prefs get KEY and --prefs verify on standard output, reading the store
/// read-only; returns the exit status (1 for a damaged or unreadable store, or unusable saver
/// keys; for verify also a value that fails its integrity record or a row that cannot be read).
int runPrefsCommand(const eng::AppOptions& options);

}  // namespace fm
