// Registration of the UI kit's component types and its setup for the application.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class TypeRegistry;
class World;
struct AppOptions;

void registerUikitTypes(TypeRegistry& types);
/// Adds the UiSystem subsystem (font from --font when given), the sprite loader and the
/// scripted clicks of input scripts.
void setupUikit(World& world, const AppOptions& options);
/// Registers the "sprite" asset kind: SVG files under <data>/ui.
void registerSpriteLoader(World& world);
/// Checks one file under data/ui (an SVG sprite or sprites.json); see uikit_check.h.
void checkUiFile(World& scratch, const std::filesystem::path& file,
                 std::vector<std::string>& problems);

}  // namespace eng
