// Controller lookups, the name hash and the controller file parser.
#include "engine/anim/AnimatorController.h"

#include "engine/core/LoadError.h"
#include "engine/resources/AssetRegistry.h"

namespace engine {

namespace {
// Turns a controller file into an AnimatorController and finds its states and parameters by name
// or hash, as indices into its lists with -1 for no match. Parsing goes in a fixed order,
// parameters, states, default state, transitions, because the later parts name the earlier ones
// and are stored as their indices. Mistakes are reported on the field that holds them, through
// Error and Fail of the FieldReader.
constexpr std::string_view kLayerPrefix = "Base Layer.";
}

// FNV-1a over the bytes of the name, with 32-bit wrap-around. Reading them as unsigned char keeps
// bytes above 127 from being sign-extended. The result may be negative, so callers cannot take a
// negative id for "none".
int StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

int AnimatorController::FindState(std::string_view name) const {
  // Drops the layer prefix, so "Base Layer.Run" finds the state stored as "Run". substr shortens
  // itself for names shorter than the prefix.
  if (name.substr(0, kLayerPrefix.size()) == kLayerPrefix) name.remove_prefix(kLayerPrefix.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Accepts the hash of the bare name or of the full path; the first state in the list that matches
// wins.
int AnimatorController::FindStateByHash(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameterByHash(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Callers dereference the result within one expression, in which the temporary pointer keeps the
// reader alive.
std::unique_ptr<FieldReader> Required(const FieldReader& r, std::string_view name) {
  auto m = r.Member(name);
  if (!m) r.Error("\"" + std::string(name) + "\" is missing");
  return m;
}

// The table's size is deduced, so a new name needs only a new row. Names must match exactly,
// including case. Nothing is returned after Fail, so this relies on Fail not returning.
template <class E, std::size_t N>
E ReadName(const FieldReader& r, const std::pair<const char*, E> (&names)[N], const char* expected) {
  const std::string s = detail::ReadString(r);
  for (const auto& [name, value] : names) {
    if (s == name) return value;
  }
  r.Fail(expected);
}

constexpr std::pair<const char*, ParameterType> kParameterTypes[] = {
    {"float", ParameterType::Float}, {"int", ParameterType::Int}, {"bool", ParameterType::Bool},
    {"trigger", ParameterType::Trigger}};
constexpr std::pair<const char*, ConditionMode> kModes[] = {
    {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};

AnimatorParameter ReadParameter(const FieldReader& r) {
  AnimatorParameter p;
  p.name = detail::ReadString(*Required(r, "name"));
  p.nameHash = StringToHash(p.name);
  p.type = ReadName(*Required(r, "type"), kParameterTypes, "float, int, bool or trigger");
  if (auto d = r.Member("default")) {
    // Values of every type are held as floats, so a default of true becomes 1 and false becomes 0.
    p.defaultValue = d->Is(FieldReader::Kind::Bool) ? (d->AsBool() ? 1.0f : 0.0f) : detail::ReadFloat(*d);
  }
  return p;
}

AnimatorState ReadState(const FieldReader& r, AssetRegistry& clips) {
  AnimatorState s;
  s.name = detail::ReadString(*Required(r, "name"));
  s.nameHash = StringToHash(s.name);
  s.fullPathHash = StringToHash(std::string(kLayerPrefix) + s.name);
  // A missing or null clip is allowed and gives a state that plays nothing.
  if (auto clip = r.Member("clip"); clip && !clip->Is(FieldReader::Kind::Null)) {
    const std::string name = detail::ReadString(*clip);
    try {
      s.clip = clips.Load<AnimationClip>(name);
    } catch (const LoadError& e) {
      // Reported again on the clip field, so that the message points into the controller file and
      // still carries the loader's reason.
      clip->Error("the clip '" + name + "' cannot be loaded (" + e.what() + ")");
    }
    if (!s.clip) clip->Error("'" + name + "' is not an animation clip");
  }
  if (auto speed = r.Member("speed")) s.speed = detail::ReadFloat(*speed);
  // 0 is allowed and holds the state at its time, since Step multiplies by it.
  if (s.speed < 0) r.Member("speed")->Fail("a speed of 0 or more");
  // The clip's own setting comes first and a "loop" in the file then overrides it either way, so
  // this order matters.
  s.loop = s.clip && s.clip->loop;
  if (auto loop = r.Member("loop")) s.loop = detail::ReadBool(*loop);
  return s;
}

// "Any" becomes -1, which TryTransitions takes as leaving from whichever state is current. Where
// allowAny is false, it is looked up like any other state name.
int StateIndex(const AnimatorController& c, const FieldReader& r, bool allowAny) {
  const std::string name = detail::ReadString(r);
  if (allowAny && name == "Any") return -1;
  const int index = c.FindState(name);
  if (index < 0) r.Error("no state is named '" + name + "'");
  return index;
}

AnimatorCondition ReadCondition(const AnimatorController& c, const FieldReader& r) {
  AnimatorCondition cond;
  auto parameter = Required(r, "parameter");
  cond.parameter = c.FindParameter(detail::ReadString(*parameter));
  // The index is used unchecked on the next line, which relies on Error not returning.
  if (cond.parameter < 0) parameter->Error("no parameter is named '" + parameter->AsString() + "'");
  const ParameterType type = c.parameters[cond.parameter].type;
  // Without a mode, a bool or trigger is tested for being set and a number for being above the
  // threshold.
  cond.mode = type == ParameterType::Trigger || type == ParameterType::Bool ? ConditionMode::If
                                                                              : ConditionMode::Greater;
  auto mode = r.Member("mode");
  if (mode) cond.mode = ReadName(*mode, kModes, "if, ifNot, greater, less, equals or notEqual");
  const bool flag = type == ParameterType::Trigger || type == ParameterType::Bool;
  const bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
  // Bools and triggers take only if and ifNot, numbers only the comparisons. A trigger rests at 0,
  // so ifNot would hold until it is set. Floats may not use equals or notEqual, because
  // ConditionsHold rounds both sides and would treat 2.6 and 3 as equal.
  if (flag != flagMode || (type == ParameterType::Trigger && cond.mode == ConditionMode::IfNot) ||
      (type == ParameterType::Float && (cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual))) {
    (mode ? *mode : r).Error("this mode does not suit the parameter's type");
  }
  if (auto t = r.Member("threshold")) cond.threshold = detail::ReadFloat(*t);
  return cond;
}

AnimatorTransition ReadTransition(const AnimatorController& c, const FieldReader& r) {
  AnimatorTransition t;
  t.from = StateIndex(c, *Required(r, "from"), true);
  t.to = StateIndex(c, *Required(r, "to"), false);
  if (auto conditions = r.Member("conditions")) {
    if (!conditions->Is(FieldReader::Kind::Array)) conditions->Fail("an array of conditions");
    for (std::size_t i = 0; i < conditions->size(); ++i) t.conditions.push_back(ReadCondition(c, *conditions->At(i)));
  }
  if (auto e = r.Member("hasExitTime")) t.hasExitTime = detail::ReadBool(*e);
  if (auto e = r.Member("exitTime")) t.exitTime = detail::ReadFloat(*e);
  if (auto d = r.Member("duration")) t.duration = detail::ReadFloat(*d);
  if (t.duration < 0) r.Member("duration")->Fail("a duration of 0 or more");
  // With neither, ConditionsHold and ExitTimeReached would both return true and the state would be
  // left on its first frame.
  if (t.conditions.empty() && !t.hasExitTime) r.Error("a transition needs conditions or an exit time");
  return t;
}

// A missing list counts as empty. Elements are visited in file order, which becomes the index
// order and, for transitions, the priority.
template <class Fn>
void ForEachIn(const FieldReader& file, std::string_view name, Fn&& fn) {
  auto list = file.Member(name);
  if (!list) return;
  if (!list->Is(FieldReader::Kind::Array)) list->Fail("an array");
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto element = list->At(i);
    if (!element->Is(FieldReader::Kind::Object)) element->Fail("an object");
    fn(*element);
  }
}

}  // namespace

AnimatorControllerPtr ParseAnimatorController(const FieldReader& file, AssetRegistry& clips) {
  if (!file.Is(FieldReader::Kind::Object)) file.Fail("a controller object");
  auto c = std::make_shared<AnimatorController>();
  ForEachIn(file, "parameters", [&](const FieldReader& r) {
    c->parameters.push_back(ReadParameter(r));
    // The search returns the first match, so a lower index than the one just added means the name
    // was taken: a second "Speed" at index 3 finds the first at 1.
    if (c->FindParameter(c->parameters.back().name) != static_cast<int>(c->parameters.size()) - 1) {
      r.Error("a second parameter named '" + c->parameters.back().name + "'");
    }
  });
  ForEachIn(file, "states", [&](const FieldReader& r) {
    c->states.push_back(ReadState(r, clips));
    if (c->FindState(c->states.back().name) != static_cast<int>(c->states.size()) - 1) {
      r.Error("a second state named '" + c->states.back().name + "'");
    }
  });
  // Checked before the default state and the transitions, which could not name any state
  // otherwise.
  if (c->states.empty()) file.Error("a controller needs at least one state");
  if (auto d = file.Member("defaultState")) c->defaultState = StateIndex(*c, *d, false);
  ForEachIn(file, "transitions", [&](const FieldReader& r) { c->transitions.push_back(ReadTransition(*c, r)); });
  return c;
}

}  // namespace engine
