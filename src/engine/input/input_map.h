// InputMap: named buttons and axes (data/input.json) and the device controls behind each.
#pragma once

#include "base/read_context.h"
#include "engine/input/keys.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

/// A control that can hold a named button down.
struct ButtonSource {
    enum class Kind { Key, PadButton, PadAxis };
    Kind kind = Kind::Key;
    int code = 0;
    float threshold = 0.5f;  // PadAxis: held at or beyond this (a negative value: at or below)
};

/// A control that feeds a named axis.
struct AxisSource {
    enum class Kind { PadAxis, PadButtons, Keys };
    Kind kind = Kind::PadAxis;
    int code = 0;                    // PadAxis
    int negative = 0, positive = 0;  // PadButtons / Keys
    bool invert = false;
    float deadZone = 0.15f;
};

/// Reads {"buttons": {name: [source...]}, "axes": {name: [source...]}}, where a button source is
/// {"key": K} | {"button": B} | {"axis": A, "threshold": t} and an axis source is
/// {"axis": A, "invert": bool, "deadZone": d} | {"negativeButton": B, "positiveButton": B} |
/// {"negativeKey": K, "positiveKey": K}.
class InputMap {
public:
    /// Reads a settings text; each problem is recorded in `ctx`, a bad entry skipped, the rest
    /// kept. Never throws.
    static InputMap parse(std::string_view text, ReadContext& ctx);
    /// Problems ("input.json: axes.VerticalPad[1]: unknown button \"Up\"") go to `problems`;
    /// a bad entry is skipped, the rest kept.
    static InputMap parse(const std::string& text, const std::string& where,
                          std::vector<std::string>& problems);
    /// The file, or an empty map with a problem when it cannot be read.
    static InputMap load(const std::string& file, std::vector<std::string>& problems);

    const std::vector<ButtonSource>* button(std::string_view name) const;
    const std::vector<AxisSource>* axis(std::string_view name) const;
    void addButton(const std::string& name, ButtonSource source) {
        buttons_[name].push_back(source);
    }
    void addAxis(const std::string& name, AxisSource source) { axes_[name].push_back(source); }

private:
    std::map<std::string, std::vector<ButtonSource>, std::less<>> buttons_;
    std::map<std::string, std::vector<AxisSource>, std::less<>> axes_;
};

}  // namespace eng
