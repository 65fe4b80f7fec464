// Registration and helpers of the animation test fixtures.
#include "AnimFixtures.h"

#include <algorithm>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/ClipLoader.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonReader.h"

namespace animfixtures {

// A clip names its event function as text, as the door's Opening clip in the animator tests does
// with "Ping". These entries tie such names to the methods, one for each kind of argument: none,
// int, float and string.
ENGINE_REGISTER_TYPE(EventLog) {
  type.Method("Ping", &EventLog::Ping);
  type.Method("Count", &EventLog::Count);
  type.Method("Amount", &EventLog::Amount);
  type.Method("Say", &EventLog::Say);
}

ENGINE_REGISTER_TYPE(Dial) { type.Field("level", &Dial::level); }

namespace {
// The lambda runs during static initialisation, so both properties are registered before main
// starts a test. The setters cast without a check and so rely on being handed a Dial.
const bool kDialProperties = [] {
  engine::AnimatedProperties::RegisterFloat("Dial", "level",
                                            [](engine::Component& c, float v) { static_cast<Dial&>(c).level = v; });
  engine::AnimatedProperties::Register(
      "Dial", "tint", {4, [](engine::Component& c, const engine::Vec4& v) { static_cast<Dial&>(c).tint = v; }});
  return true;
}();

// The '@' is also the separator that Times matches on, so the two must change together.
std::string Stamp(const engine::Behaviour& b) { return "@" + std::to_string(b.world().time().frameCount); }
}  // namespace

void EventLog::Ping() { calls.push_back("Ping" + Stamp(*this)); }
void EventLog::Count(int n) { calls.push_back("Count(" + std::to_string(n) + ")" + Stamp(*this)); }
// std::to_string gives a float six decimals: Amount(1.5f) is noted as "Amount(1.500000)@" and the
// frame.
void EventLog::Amount(float x) { calls.push_back("Amount(" + std::to_string(x) + ")" + Stamp(*this)); }
void EventLog::Say(std::string_view s) { calls.push_back("Say(" + std::string(s) + ")" + Stamp(*this)); }

// Adding "@" and matching at position 0 makes the whole call count, in whatever frame it came:
// "Count(1)" does not match "Count(12)@3".
int EventLog::Times(const std::string& call) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& c) { return c.rfind(call + "@", 0) == 0; }));
}

// Nothing is read from disk; the path made from the name just labels load errors. The last part of
// the name is what players know the clip by, so "Animations/Grow" plays as "Grow".
engine::AnimationClipPtr ClipFromJson(const std::string& json, const std::string& name) {
  const std::string file = "assets/" + name + ".json";
  const nlohmann::json parsed = engine::ParseJsonText(file, json);
  engine::JsonReader reader(parsed, "", file);
  auto clip = engine::ParseAnimationClip(reader);
  clip->SetAssetName(name);
  return clip;
}

// The JSON is text, but the clips its states name are loaded from assetsRoot, so they must be
// written there before this call.
engine::AnimatorControllerPtr ControllerFromJson(const std::string& json, const std::string& assetsRoot) {
  const std::string file = "assets/Animations/Controller.json";
  const nlohmann::json parsed = engine::ParseJsonText(file, json);
  engine::JsonReader reader(parsed, "", file);
  engine::AssetRegistry clips(assetsRoot);
  return engine::ParseAnimatorController(reader, clips);
}

}  // namespace animfixtures
