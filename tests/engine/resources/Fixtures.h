// Component and asset types that exercise every kind of field a template can set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/CallList.h"
#include "engine/core/Reflection.h"

namespace fixtures {

// Defines small types whose values show what template loading did. Gadget has fields of many
// kinds, methods for call lists to invoke, and two members that record its Awake and the object it
// was poked with. Builder creates a template while it is itself waking up. The name table at the
// end lets files spell out a Mood.
enum class Mood { Calm, Angry };

struct Tuning {
  ENGINE_RECORD;
  float mass = 0;
  // Not zero, so a test can tell a kept default from a cleared value.
  float drag = 0.5f;
};

struct Sticker : engine::Asset {
  std::string colour;
};

struct Gadget : engine::Behaviour {
  bool flag = false;
  int count = 0;
  float levelTime = 60;
  std::string text;
  Mood mood = Mood::Calm;
  engine::Vec3 offset{0, 0, 0};
  // The w part comes first, so this is no rotation.
  engine::Quat turn{1, 0, 0, 0};
  engine::Color tint;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::Transform> spawn;
  engine::Ref<Gadget> buddy;
  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<int> numbers;
  Tuning tuning;
  std::vector<Tuning> presets;
  engine::CallList onClick;
  std::shared_ptr<Sticker> sticker;
  bool awoken = false;
  engine::SceneObject* poked = nullptr;

  void Awake() override { awoken = true; }
  void Bump(int n) { count += n; }
  // Copies the text, since a view may not outlive the call.
  void Say(std::string_view s) { text = std::string(s); }
  void Scale(float f) { levelTime *= f; }
  void Poke(engine::SceneObject* o) { poked = o; }
};

// Instantiates another template in its own Awake, as a manager builds its level.
struct Builder : engine::Behaviour {
  std::string path;
  bool sawLevelAwake = false;
  void Awake() override;
};

}  // namespace fixtures

template <>
struct engine::EnumNames<fixtures::Mood> {
  // A new mood needs an entry here before files can name it. Load errors list the names in this
  // order.
  static constexpr std::pair<const char*, fixtures::Mood> values[] = {{"Calm", fixtures::Mood::Calm},
                                                                      {"Angry", fixtures::Mood::Angry}};
};
