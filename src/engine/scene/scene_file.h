// Scene and template files: JSON object trees read into dormant objects.
#pragma once

#include "engine/scene/field_ops.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;
class Scene;
class GameObject;
class LoadContext;
class ReadContext;

/// Parses JSON text (comments allowed) as ReadContext::parse does, to the same value and the
/// same problems, without deep-copying the members of objects while they grow. False (the
/// problem in ctx, `out` null) when the text is not valid JSON.
bool parseDocument(std::string_view text, ReadContext& ctx, Json& out);

/// The JSON of `name`: its registered text when there is one (tests, tools), else the file
/// at `path`. `file` receives what error messages should name; problems go to errors, a
/// missing one as "no KIND named \"NAME\"". Never throws.
std::optional<Json> readDocument(const std::map<std::string, std::string>& sources,
                                 const std::string& name, const std::filesystem::path& path,
                                 const char* kind, std::string& file,
                                 std::vector<std::string>& errors);

/// True when `path` names a regular file; never throws (an over-long name is no file).
bool isFile(const std::filesystem::path& path);

/// Starts building a scene document {"objects": [...]} into `scene`: the object list, or null
/// (with the problem in ctx) when there is none. Its entries are then built one by one with
/// buildSceneRoot, and ctx.resolveAll() once they all exist.
const Json* beginScene(const Json& doc, Scene& scene, LoadContext& ctx);
/// Builds entry `index` of a scene's object list (a root and its subtree) dormant into `scene`;
/// null when the entry could not be read. References wait in ctx.
GameObject* buildSceneRoot(const Json& objects, std::size_t index, Scene& scene, LoadContext& ctx);
/// Builds a scene document {"objects": [...]} into `scene`, dormant; references resolved.
/// Returns the new roots. Problems go to ctx; what could be read is kept.
std::vector<GameObject*> buildScene(const Json& doc, Scene& scene, LoadContext& ctx);
/// Builds a template document (one object) dormant in the prototype scene.
GameObject* buildTemplate(const Json& doc, LoadContext& ctx);

}  // namespace eng
