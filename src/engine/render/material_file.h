// Material files: data/materials/NAME.json with colour, emissive, texture and flags.
#pragma once

#include "base/read_context.h"
#include "engine/render/material.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// {"color": [r, g, b, a], "emissive": [r, g, b], "texture": "file.png", "transparent": bool,
/// "unlit": bool}; every member optional. Every problem is recorded in `ctx`; with any, the
/// result is nullptr. Never throws.
std::shared_ptr<Material> parseMaterial(std::string_view text, const std::string& name,
                                        ReadContext& ctx);
std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& file,
                                           const std::string& name, ReadContext& ctx);
/// The same with the first problem in `error` ("no such material file" when it is missing).
std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& file,
                                           const std::string& name, std::string& error);
/// The same from JSON text, `where` naming it in errors.
std::shared_ptr<Material> parseMaterial(const std::string& text, const std::string& name,
                                        const std::string& where, std::string& error);

}  // namespace eng
