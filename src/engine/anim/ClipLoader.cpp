// Parsing clip files, with every problem reported at its place in the file.
#include "engine/anim/ClipLoader.h"

#include <algorithm>

namespace engine {

namespace {

// Builds an AnimationClip from a parsed JSON tree, top down: the clip reads its curves, a curve
// resolves what it animates, and that target decides how its key values are read, so it must be
// settled before the first key. Checks sit beside the reads and end the parse at the first
// problem, because the code after an Error or Fail call goes on as if the value were good. Along
// the way the latest key or event time is tracked; it becomes the clip's length, or the lower
// bound for a written one.
constexpr const char* kBindingKeys[] = {"path", "property", "component", "name", "tangents", "keys"};
constexpr const char* kClipKeys[] = {"length", "loop", "curves", "events"};
constexpr const char* kEventKeys[] = {"time", "function", "int", "float", "string"};

template <std::size_t N>
void CheckKeys(const FieldReader& r, const char* const (&allowed)[N]) {
  for (const std::string& key : r.Keys()) {
    if (std::find_if(std::begin(allowed), std::end(allowed), [&](const char* a) { return key == a; }) ==
        std::end(allowed)) {
      // Raised on the offending member, not on the object, so a curve with "tangent" instead of
      // "tangents" is reported at that key.
      r.Member(key)->Error("unknown key '" + key + "'");
    }
  }
}

// The fallback stands in for a missing member only; an empty string in the file is returned as it
// is.
std::string OptionalString(const FieldReader& r, std::string_view name, std::string fallback) {
  auto m = r.Member(name);
  return m ? detail::ReadString(*m) : fallback;
}

TangentMode ReadTangent(const FieldReader& r) {
  const std::string s = detail::ReadString(r);
  if (s == "smooth") return TangentMode::Smooth;
  if (s == "linear") return TangentMode::Linear;
  r.Fail("\"smooth\" or \"linear\"");
}

// The value of one key in the shape the binding animates.
Vec4 ReadKeyValue(const FieldReader& r, const CurveBinding& b) {
  switch (b.kind) {
    case BindingKind::Position:
    case BindingKind::Rotation:
    case BindingKind::Scale: return Vec4(Vec3(detail::ReadVector(r, 3)), 0);
    case BindingKind::Active: return Vec4(detail::ReadBool(r) ? 1.0f : 0.0f, 0, 0, 0);
    case BindingKind::Property: break;
  }
  const int channels = b.setter.channels;
  if (channels == 1) return Vec4(detail::ReadFloat(r), 0, 0, 0);
  // Four channels are taken as a colour when written as a string or as three numbers: "#FF0000"
  // and [0, 1, 0] go through ReadColor, while [0, 1, 0, 1] is read as a plain vector.
  if (channels == 4 && (r.Is(FieldReader::Kind::String) || r.size() == 3)) return detail::ReadColor(r).ToVec4();
  return detail::ReadVector(r, channels);
}

Keyframe ReadKey(const FieldReader& r, const CurveBinding& b, TangentMode fallback) {
  Keyframe k;
  // The curve's tangent holds unless the object form names its own; the [time, value] form has no
  // place for one.
  k.tangent = fallback;
  if (r.Is(FieldReader::Kind::Array)) {
    if (r.size() != 2) r.Fail("a key [time, value]");
    k.time = detail::ReadFloat(*r.At(0));
    k.value = ReadKeyValue(*r.At(1), b);
  } else if (r.Is(FieldReader::Kind::Object)) {
    auto time = r.Member("time");
    auto value = r.Member("value");
    if (!time || !value) r.Fail("a key with \"time\" and \"value\"");
    k.time = detail::ReadFloat(*time);
    k.value = ReadKeyValue(*value, b);
    if (auto t = r.Member("tangent")) k.tangent = ReadTangent(*t);
  } else {
    r.Fail("a key [time, value] or {\"time\": ..., \"value\": ...}");
  }
  return k;
}

void ReadTarget(const FieldReader& r, CurveBinding& b) {
  auto property = r.Member("property");
  if (!property) r.Error("a curve needs a \"property\"");
  b.property = detail::ReadString(*property);
  b.component = OptionalString(r, "component", "");
  // An empty "component" counts as none and selects the built-in names.
  if (b.component.empty()) {
    if (b.property == "position") b.kind = BindingKind::Position;
    else if (b.property == "rotation") b.kind = BindingKind::Rotation;
    else if (b.property == "scale") b.kind = BindingKind::Scale;
    else if (b.property == "active") b.kind = BindingKind::Active;
    else if (b.property == "color") {
      b.kind = BindingKind::Property;
      b.component = "MeshRenderer";
      // Without a "name" this gives "material._Color", which then takes the same type and setter
      // lookup as a written-out component.
      b.property = "material." + OptionalString(r, "name", "_Color");
    } else {
      property->Fail("position, rotation, scale, active or color (or a \"component\" with a property of it)");
    }
    // The other built-in targets need no type or setter: PoseBlender writes them straight to the
    // transform or the active flag.
    if (b.kind != BindingKind::Property) return;
  }
  b.kind = BindingKind::Property;
  b.componentType = TypeRegistry::Find(b.component);
  if (!b.componentType || !b.componentType->isComponent) {
    // The colour shorthand may have no "component" member, so the error falls back to the place of
    // "property".
    auto component = r.Member("component");
    (component ? *component : *property).Error("unknown component type '" + b.component + "'");
  }
  auto setter = AnimatedProperties::Find(b.component, b.property);
  if (!setter) property->Error("'" + b.property + "' of " + b.component + " cannot be animated");
  b.setter = std::move(*setter);
}

CurveBinding ReadBinding(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::Object)) r.Fail("a curve object");
  CheckKeys(r, kBindingKeys);
  CurveBinding b;
  b.path = OptionalString(r, "path", "");
  ReadTarget(r, b);
  const TangentMode fallback = r.Member("tangents") ? ReadTangent(*r.Member("tangents")) : TangentMode::Smooth;
  auto keys = r.Member("keys");
  if (!keys || !keys->Is(FieldReader::Kind::Array) || keys->size() == 0) {
    (keys ? *keys : r).Fail("a non-empty array of \"keys\"");
  }
  std::vector<Keyframe> frames;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    auto key = keys->At(i);
    frames.push_back(ReadKey(*key, b, fallback));
    if (frames.back().time < 0) key->Error("a key's time cannot be negative");
    // Equal times are refused too: 0, 0.5, 0.5 fails at the third key.
    if (i > 0 && frames.back().time <= frames[i - 1].time) key->Error("keys must be in ascending time");
  }
  b.curve = AnimationCurve(std::move(frames), b.kind == BindingKind::Active);
  b.key = AnimationClip::KeyOf(b);
  return b;
}

AnimationEvent ReadEvent(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::Object)) r.Fail("an event object");
  CheckKeys(r, kEventKeys);
  AnimationEvent e;
  auto time = r.Member("time");
  auto function = r.Member("function");
  if (!time || !function) r.Error("an event needs a \"time\" and a \"function\"");
  e.time = detail::ReadFloat(*time);
  if (e.time < 0) time->Error("an event's time cannot be negative");
  e.function = detail::ReadString(*function);
  if (e.function.empty()) function->Fail("the name of an operation");
  // "int" and "float" together count 2 and are refused; with none of the three, the argument keeps
  // its default.
  int arguments = 0;
  if (auto i = r.Member("int")) e.argument = detail::ReadInt(*i), ++arguments;
  if (auto f = r.Member("float")) e.argument = detail::ReadFloat(*f), ++arguments;
  if (auto s = r.Member("string")) e.argument = detail::ReadString(*s), ++arguments;
  if (arguments > 1) r.Error("an event takes one argument at most (\"int\", \"float\" or \"string\")");
  return e;
}

}  // namespace

AnimationClipPtr ParseAnimationClip(const FieldReader& file) {
  if (!file.Is(FieldReader::Kind::Object)) file.Fail("a clip object");
  CheckKeys(file, kClipKeys);
  auto clip = std::make_shared<AnimationClip>();
  float end = 0;
  if (auto curves = file.Member("curves")) {
    if (!curves->Is(FieldReader::Kind::Array)) curves->Fail("an array of curves");
    for (std::size_t i = 0; i < curves->size(); ++i) {
      clip->bindings.push_back(ReadBinding(*curves->At(i)));
      end = std::max(end, clip->bindings.back().curve.endTime());
    }
  }
  if (auto events = file.Member("events")) {
    if (!events->Is(FieldReader::Kind::Array)) events->Fail("an array of events");
    for (std::size_t i = 0; i < events->size(); ++i) {
      clip->events.push_back(ReadEvent(*events->At(i)));
      end = std::max(end, clip->events.back().time);
    }
    // ForEachEventPassed walks the events in stored order, so they are put in time order here. The
    // sort is stable: events at the same time keep their file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  clip->length = end;
  // Keys up to 1 and an event at 1.5 give a length of 1.5. A written length of 2 leaves half a
  // second after the event, while 1.2 is an error. A clip without a written length may end up with
  // 0, for instance with its keys at time 0, and LocalTime then returns 0.
  if (auto length = file.Member("length")) {
    clip->length = detail::ReadFloat(*length);
    if (clip->length <= 0) length->Fail("a length above 0");
    if (clip->length < end) length->Error("the length ends before the last key or event");
  }
  if (auto loop = file.Member("loop")) clip->loop = detail::ReadBool(*loop);
  return clip;
}

}  // namespace engine
