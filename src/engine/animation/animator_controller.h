// AnimatorController: parameters, bones, clips and one state machine per layer, read from
// data/anim/<name>.json. The format, written by hand:
//
//   {"parameters": {"Speed": "float", "Attack": "trigger", "Dead": "bool",
//                   "InstanceId": {"type": "int", "default": -1}},
//    "bones": ["Body", "Body/Head"],                 // paths below the animated object
//    "clips": {"Walk": {"length": 1, "loop": true,
//                       "tracks": {"Body/Head": {"rotation": [[0, 0, 0, 0], [0.5, 10, 0, 0]],
//                                                "position": [[0, 0, 1.5, 0]]}},
//                       "events": [{"time": 0.5, "method": "Footstep", "argument": 1}]}},
//    "layers": [{"name": "Base", "weight": 1, "default": "Idle",
//                "states": {"Idle": {"clip": "Idle"},
//                           "Walk": {"clip": "Walk", "speed": 1.5, "behaviours": ["Steps"]}},
//                "transitions": [
//                  {"from": "Idle", "to": "Walk", "conditions": ["Speed > 0.1"], "duration": 0.2},
//                  {"from": "*", "to": "Die", "conditions": ["Dead"]},
//                  {"from": "Attack", "to": "Idle", "exitTime": 1}]}]}
//
// Keys are [time, x, y, z]; rotations are Euler degrees. Conditions: "Name" (bool true or
// trigger set), "!Name" (bool false), "Name > v" / "Name < v" (int, float), "Name == v" /
// "Name != v" (int). "from": "*" is any state. exitTime is in state lengths (normalised time).
#pragma once

#include "base/read_context.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/field_ops.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ParamType { Bool, Int, Float, Trigger };

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0;
};

enum class CondOp { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
    int param = -1;
    CondOp op = CondOp::If;
    float threshold = 0;
};

struct Transition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    float exitTime = -1;  // negative: no exit time
    float duration = 0;   // blend seconds
    bool toSelf = false;  // an any-state transition may restart the state it is in
};

struct AnimState {
    std::string name;
    int clip = -1;  // -1: holds the pose below
    float speed = 1;
    std::vector<std::string> behaviours;
};

struct AnimLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<Transition> transitions;  // in file order; any-state ones are tried first
};

class AnimatorController {
public:
    static constexpr const char* kAssetKind = "animator";

    std::string name;
    std::vector<ParamDef> parameters;
    std::vector<std::string> bones;
    std::vector<AnimationClip> clips;
    std::vector<AnimLayer> layers;

    int findParameter(std::string_view n) const;
    int findBone(std::string_view path) const;
    /// Length of a state in seconds (its clip's, or 1 without a clip).
    float stateLength(const AnimState& s) const;
};

/// Reads a controller document; every problem is recorded in `ctx` as "file: where: what".
/// What could be read is kept (bad transitions and tracks are left out); null only when the
/// document is no object. Never throws.
std::shared_ptr<AnimatorController> parseAnimatorController(const Json& doc, ReadContext& ctx);
/// The same from a controller text, or from a file (the controller named after it).
std::shared_ptr<AnimatorController> parseAnimatorControllerText(std::string_view text,
                                                                ReadContext& ctx);
std::shared_ptr<AnimatorController> readAnimatorController(const std::filesystem::path& file,
                                                           ReadContext& ctx);
/// Reads a controller document; every problem is added as "file: where: what". What could be
/// read is kept (bad transitions and tracks are left out); null only when `doc` is no object.
std::shared_ptr<AnimatorController> parseAnimatorController(const Json& doc,
                                                            const std::string& file,
                                                            std::vector<std::string>& problems);

}  // namespace eng
