#include "engine/audio/sound_bank.h"

#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

void readMixers(const Json& doc, const std::string& file, SoundBank& out,
                std::vector<std::string>& problems) {
    auto it = doc.find("mixers");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        problems.push_back(file + ": mixers: expected a list of mixer names");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        if ((*it)[i].is_string() && !(*it)[i].get<std::string>().empty())
            out.mixers.push_back((*it)[i].get<std::string>());
        else
            problems.push_back(file + ": mixers[" + std::to_string(i) + "]: expected a name");
    }
}

void readClips(const Json& doc, const std::string& file, SoundBank& out,
               std::vector<std::string>& problems) {
    auto it = doc.find("clips");
    if (it == doc.end() || !it->is_object()) {
        problems.push_back(file + ": clips: expected an object of name: recipe");
        return;
    }
    for (const auto& [name, recipe] : it->items()) {
        ClipRecipe r;
        std::string error;
        if (parseRecipe(recipe, name, r, error))
            out.recipes[name] = std::move(r);
        else
            problems.push_back(file + ": clips." + name + "." + error);
    }
}

}  // namespace

void readSoundBank(const std::filesystem::path& file, SoundBank& out,
                   std::vector<std::string>& problems) {
    auto text = readTextFile(file, problems);
    if (!text) return;
    auto doc = parseJsonText(*text, file.string(), problems);
    if (!doc) return;
    if (!doc->is_object()) {
        problems.push_back(file.string() + ": expected an object with \"clips\"");
        return;
    }
    if (auto rate = doc->find("sampleRate"); rate != doc->end()) {
        if (rate->is_number_integer() && rate->get<int>() >= 8000 && rate->get<int>() <= 192000)
            out.sampleRate = rate->get<int>();
        else
            problems.push_back(file.string() + ": sampleRate: expected 8000 to 192000");
    }
    readMixers(*doc, file.string(), out, problems);
    readClips(*doc, file.string(), out, problems);
}

}  // namespace eng
