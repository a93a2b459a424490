#include "engine/render/material_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng {

namespace {
bool readColor(const nlohmann::json& j, const char* key, Color& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        error = std::string(key) + ": expected [r, g, b] or [r, g, b, a]";
        return false;
    }
    for (const auto& x : v)
        if (!x.is_number()) {
            error = std::string(key) + ": expected numbers";
            return false;
        }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
           v.size() == 4 ? v[3].get<float>() : 1.f};
    return true;
}

bool readBool(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        error = std::string(key) + ": expected true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}
}  // namespace

std::shared_ptr<Material> parseMaterial(const std::string& text, const std::string& name,
                                        const std::string& where, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = where + ": not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = name;
    std::string problem;
    bool ok = readColor(j, "color", m->color, problem) &&
              readColor(j, "emissive", m->emissive, problem) &&
              readBool(j, "transparent", m->transparent, problem) &&
              readBool(j, "unlit", m->unlit, problem);
    if (ok && j.contains("texture")) {
        if (j["texture"].is_string())
            m->texture = j["texture"].get<std::string>();
        else
            ok = false, problem = "texture: expected a file name";
    }
    if (!ok) {
        error = where + ": " + problem;
        return nullptr;
    }
    return m;
}

std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& file,
                                           const std::string& name, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": no such material file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseMaterial(text.str(), name, file.string(), error);
}

}  // namespace eng
