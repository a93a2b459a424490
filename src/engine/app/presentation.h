// Presentation setup: the screen, renderer and input for a run, windowed or headless.
#pragma once

namespace eng {

class World;
struct AppOptions;

/// Adds Screen, Renderer (GL when the World has a Window, else the null device), the mesh and
/// material assets, Input with data/input.json, the SDL input backend and the --input-script.
void addPresentation(World& world, const AppOptions& options);

}  // namespace eng
