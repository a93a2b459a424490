// Material files: data/materials/NAME.json with colour, emissive, texture and flags.
#pragma once

#include "engine/render/material.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

/// {"color": [r, g, b, a], "emissive": [r, g, b], "texture": "file.png", "transparent": bool,
/// "unlit": bool}; every member optional. Returns nullptr with `error` set when the file is
/// missing or malformed.
std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& file,
                                           const std::string& name, std::string& error);
/// The same from JSON text, `where` naming it in errors.
std::shared_ptr<Material> parseMaterial(const std::string& text, const std::string& name,
                                        const std::string& where, std::string& error);

}  // namespace eng
