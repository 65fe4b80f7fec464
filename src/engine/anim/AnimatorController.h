// The state machine an Animator runs: parameters, states that each play a clip, and transitions between them on
// conditions. Authored as a JSON file in assets/Animations/ beside the clips:
//   { "parameters": [{ "name": "Open", "type": "trigger" }, { "name": "Speed", "type": "float", "default": 0 }],
//     "defaultState": "Closed",
//     "states": [{ "name": "Closed", "clip": "Animations/DoorClosed", "speed": 1, "loop": true },
//                { "name": "Opening", "clip": "Animations/DoorOpen" }],
//     "transitions": [{ "from": "Closed", "to": "Opening", "duration": 0.25,
//                       "conditions": [{ "parameter": "Open", "mode": "if" }] },
//                     { "from": "Any", "to": "Closed", "conditions": [{ "parameter": "Speed", "mode": "less",
//                       "threshold": 0.1 }] },
//                     { "from": "Opening", "to": "Closed", "hasExitTime": true, "exitTime": 1 }] }
// Condition modes: if, ifNot (bools and triggers), greater, less (floats and ints), equals, notEqual (ints).
// A state's "loop" defaults to its clip's own flag. "Any" transitions are tried before the current state's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace engine {

class FieldReader;
class AssetRegistry;

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // bools and ints too: 0 or 1, or the number
};

struct AnimatorCondition {
  int parameter = -1;  // index into parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1 is any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  float duration = 0;  // seconds of blending
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;       // of the name
  int fullPathHash = 0;   // of "Base Layer.<name>"
  AnimationClipPtr clip;  // may be null: an empty state holds the pose
  float speed = 1;
  bool loop = false;
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view nameOrPath) const;  // -1 when absent
  int FindStateByHash(int hash) const;
  int FindParameter(std::string_view name) const;
  int FindParameterByHash(int hash) const;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

// A stable hash of a state or parameter name (32-bit FNV-1a), the same in every run and build.
int StringToHash(std::string_view name);

// Throws LoadError. Clips are loaded through `clips`.
AnimatorControllerPtr ParseAnimatorController(const FieldReader& file, AssetRegistry& clips);

}  // namespace engine
