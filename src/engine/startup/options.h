// AppOptions: what the command line asks of one run of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
    bool headless = false;
    std::string scene;                   // start here instead of build index 0
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;       // stop after this much unscaled time
    std::string inputScript;
    std::string screenshot;  // FILE or FILE@FRAME
    std::string uiDump;      // FILE or FILE@FRAME: the visible interface as JSON
    int width = 1280;        // window or headless screen size in pixels (--size WxH)
    int height = 720;
    std::string lang;  // en or fr
    std::string saveDir;
    std::string dataDir;  // resolved by the application when empty
    std::uint64_t seed = 0;
    float dt = 0.02f;  // headless frame delta
    bool checkData = false;
    bool watch = false;  // reload the level when a scene or template file it uses is saved
    std::string prefs;   // dump or get
    std::string prefsKey;
    bool autoplay = false;
    bool noAds = false;  // ads off: the network reports itself unavailable
    bool ads = false;    // ads in a headless run too (they are off there by default)
    std::string logFile;
    std::string font;
};

}  // namespace eng
