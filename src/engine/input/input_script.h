// InputScript: timed input events from a JSON file, fed to Input as if devices sent them.
#pragma once

#include "base/read_context.h"
#include "engine/input/input.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

/// {"events": [{"frame": 3, "key": "Space", "action": "down"}, {"time": 0.5, "pointer": -1,
/// "action": "down", "x": 100, "y": 40}, {"frame": 4, "button": "A", "action": "up", "pad": 0},
/// {"frame": 4, "axis": "RightTrigger", "value": 1}, {"frame": 1, "action": "connect",
/// "pad": 0, "name": "Pad"}, {"frame": 2, "action": "disconnect", "pad": 0},
/// {"frame": 5, "resize": [640, 360]}, {"frame": 6, "click": "Canvas/Panel/Play"},
/// {"frame": 9, "action": "quit"}]}. A click names a button by object name or scene path.
/// An event runs in the input phase of its frame (from 1), or of the first frame whose
/// unscaled time reached its "time". Pointer positions are pixels from the bottom-left.
class InputScript final : public InputSource {
public:
    /// What the script asks of the program beyond input.
    struct Hooks {
        std::function<void()> quit;
        std::function<void(int width, int height)> resize;
        /// Presses and releases the named button as a player's pointer would.
        std::function<void(const std::string& target)> click;
    };

    /// Reads a script text; each problem is recorded in `ctx` with the event's index and the
    /// event skipped. Never throws.
    static InputScript parse(std::string_view text, ReadContext& ctx);
    /// The same, the problems appended to `problems` ("where: events[2].action: ...").
    static InputScript parse(const std::string& text, const std::string& where,
                             std::vector<std::string>& problems);
    static InputScript load(const std::string& file, std::vector<std::string>& problems);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void poll(Input& input, std::int64_t frame, double time) override;
    bool finished() const { return next_ >= steps_.size(); }
    std::size_t size() const { return steps_.size(); }

private:
    struct Step {
        std::int64_t frame = -1;  // -1: timed by `time`
        double time = 0;
        enum class Kind { Event, Quit, Resize, Click } kind = Kind::Event;
        InputEvent event;
        int width = 0, height = 0;
        std::string target;  // Click: object name or scene path
    };
    static bool readStep(ReadContext& ctx, const Json& j, Step& s);
    bool due(const Step& s, std::int64_t frame, double time) const;

    std::vector<Step> steps_;  // in file order; each waits for the ones before it
    std::size_t next_ = 0;
    Hooks hooks_;
};

}  // namespace eng
