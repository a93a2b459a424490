// Presentation setup: the screen, renderer and input for a run, windowed or headless.
#pragma once

namespace eng {

class World;
class DataCheck;
struct AppOptions;

/// Adds Screen, Renderer (GL when the World has a Window, else the null device), the mesh and
/// material assets, Input with data/input.json, the SDL input backend and the --input-script.
void addPresentation(World& world, const AppOptions& options);
/// --check-data: mesh and material names in scenes resolve, material files and input.json read
/// cleanly.
void addPresentationChecks(DataCheck& check);

}  // namespace eng
