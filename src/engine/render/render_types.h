// The render folder's registrations: component types for scene files, mesh and material assets.
#pragma once

namespace eng {

class TypeRegistry;
class World;

/// Camera, MeshRenderer, Light, RenderSettings, TrailRenderer, ParticleEmitter, Spin.
void registerRenderTypes(TypeRegistry& types);
/// "mesh" assets (the procedural shapes by name) and "material" assets (data/materials/*.json).
void registerRenderAssets(World& world);

}  // namespace eng
