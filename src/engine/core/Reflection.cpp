// The type registry's storage, the readers of plain values, and the engine's own registered types.
#include "engine/core/Reflection.h"

#include <cassert>
#include <cmath>
#include <map>

#include "engine/core/LoadError.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Holds the table of registered types and turns raw data values into engine values. Registration
// puts each TypeInfo into one shared Storage, and the lookups by name or by C++ type read from it.
// Inherited fields and methods are found by climbing from a type to its base through that same
// table. The readers check the kind of a value before they convert it, and Fail throws on a
// mismatch. CompileRecordFields joins both halves: it looks up every key of an object and gathers
// the compiled setters into one.
struct Storage {
  // Owns the records. std::less<> lets Find search with a string_view without building a string.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  // Borrows the records that byName owns.
  std::map<std::type_index, TypeInfo*> byType;
};
Storage& storage() {
  static Storage s;  // built on first use, so registration order across files does not matter
  return s;
}
}  // namespace

// Does not return, so the readers below can end on a call to it without a return statement.
void FieldReader::Fail(std::string_view expected) const {
  throw LoadError(file(), location(), "expected " + std::string(expected) + ", got " + Describe());
}

void FieldReader::Error(std::string_view message) const { throw LoadError(file(), location(), std::string(message)); }

const char* ArgTypeName(ArgType t) {
  switch (t) {
    case ArgType::Bool: return "bool";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::String: return "string";
    case ArgType::Object: return "object";
  }
  return "?";
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // In a scene file "type" names the component, so a field of that name could never be set.
  for (const auto& f : info->fields) assert(f.name != "type" && "a field may not be called \"type\"");
  Storage& s = storage();
  // Taken before the move below, which leaves info empty.
  TypeInfo* raw = info.get();
  s.byType[raw->type] = raw;
  // The record sits behind a unique_ptr, so its address stays the same as the map grows, and
  // callers can keep the pointers that Find gives them.
  s.byName[raw->name] = std::move(info);
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Storage& s = storage();
  auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Storage& s = storage();
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

// The result is sorted by name, because it follows the order of the map.
std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : storage().byName) out.push_back(info.get());
  return out;
}

const TypeInfo* TypeInfo::baseInfo() const {
  // typeid(void) marks a type without a base. A base that is named but not registered also gives
  // null, which ends the climb in the searches below.
  if (base == std::type_index(typeid(void))) return nullptr;
  return TypeRegistry::Find(base);
}

const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
  // The type itself is searched before its bases, so a field declared again in a derived type
  // hides the base's field. When nothing matches, owner is left untouched.
  for (const TypeInfo* t = this; t; t = t->baseInfo()) {
    for (const auto& f : t->fields) {
      if (f.name == n) {
        if (owner) *owner = t;
        return &f;
      }
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo()) {
    for (const auto& m : t->methods) {
      if (m.name == n) {
        if (owner) *owner = t;
        return &m;
      }
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo()) {
    // Comparing addresses is enough, since a lookup returns the stored record and not a copy. A
    // type counts as being itself.
    if (t == &other) return true;
  }
  return false;
}

// ---------------------------------------------------------------- value readers

namespace detail {

float ReadFloat(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::Number)) r.Fail("a number");
  return static_cast<float>(r.AsNumber());
}

int ReadInt(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::Number)) r.Fail("an integer");
  const double d = r.AsNumber();
  // 3.0 passes and 2.5 fails. The range is tested before the cast, because converting a double
  // that does not fit an int is undefined behaviour. NaN fails too, as it differs from itself.
  if (std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0) r.Fail("an integer");
  return static_cast<int>(d);
}

bool ReadBool(const FieldReader& r) {
  if (r.Is(FieldReader::Kind::Bool)) return r.AsBool();
  // The numbers 0 and 1 also count as a bool; 2 is an error.
  if (r.Is(FieldReader::Kind::Number) && (r.AsNumber() == 0 || r.AsNumber() == 1)) return r.AsNumber() == 1;
  r.Fail("true or false");
}

std::string ReadString(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::String)) r.Fail("a string");
  return r.AsString();
}

Vec4 ReadVector(const FieldReader& r, int n) {
  const std::string what = "an array of " + std::to_string(n) + " numbers";
  if (!r.Is(FieldReader::Kind::Array) || static_cast<int>(r.size()) != n) r.Fail(what);
  // The components past n stay 0. n can be 4 at most, the size of a Vec4.
  Vec4 v(0);
  for (int i = 0; i < n; ++i) {
    auto e = r.At(i);
    // Fails on r, not on the element, so the message shows the whole array and its location.
    if (!e->Is(FieldReader::Kind::Number)) r.Fail(what);
    v[i] = static_cast<float>(e->AsNumber());
  }
  return v;
}

Quat ReadRotation(const FieldReader& r) {
  if (r.Is(FieldReader::Kind::Array) && r.size() == 3) return EulerToQuat(Vec3(ReadVector(r, 3)));
  if (r.Is(FieldReader::Kind::Array) && r.size() == 4) {
    const Vec4 v = ReadVector(r, 4);
    // The data has w last but the constructor takes it first. Normalising lets the file hold a
    // quaternion of another length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    return glm::normalize(Quat(v.w, v.x, v.y, v.z));
  }
  r.Fail("Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
}

Color ReadColor(const FieldReader& r) {
  if (r.Is(FieldReader::Kind::String)) {
    const std::string s = r.AsString();
    // All digits are checked here, so std::stoi below gets nothing but hexadecimal pairs.
    const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) r.Fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\" or [r, g, b(, a)]");
    // Pair i starts at character 1 + 2 * i. "#FF8000" gives 255, 128 and 0, so about 1.0, 0.502
    // and 0.0, with alpha 1.
    auto byte = [&](int i) { return static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
  }
  if (r.Is(FieldReader::Kind::Array) && (r.size() == 3 || r.size() == 4)) {
    // Array components are used as written, neither divided by 255 nor clamped.
    const Vec4 v = r.size() == 3 ? Vec4(Vec3(ReadVector(r, 3)), 1) : ReadVector(r, 4);
    return {v.x, v.y, v.z, v.w};
  }
  r.Fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\" or [r, g, b(, a)]");
}

std::string ReadPath(const FieldReader& r) {
  if (!r.Is(FieldReader::Kind::String)) r.Fail("an object path such as \"Spawn\" or \"Bay/Trigger\"");
  return r.AsString();
}

SceneObject* ResolveObject(InstantiateContext& ctx, const std::string& path) { return ctx.ResolvePath(path); }

// Takes the first match in order of attachment.
Component* FindComponent(SceneObject* object, const std::function<bool(const Component&)>& accepts) {
  if (!object) return nullptr;
  for (const auto& c : object->components()) {
    if (accepts(*c)) return c.get();
  }
  return nullptr;
}

Transform* TransformOf(SceneObject* object) { return object ? &object->transform() : nullptr; }

Object* ArgObject(const Value& v) {
  // A value of another kind gives null here, where std::get would throw.
  if (const auto* r = std::get_if<Ref<Object>>(&v)) return r->get();
  return nullptr;
}

}  // namespace detail

Setter CompileRecordFields(const TypeInfo& type, const FieldReader& r, CompileContext& ctx) {
  if (!r.Is(FieldReader::Kind::Object)) r.Fail("an object with the fields of " + type.name);
  std::vector<Setter> setters;
  for (const std::string& key : r.Keys()) {
    const FieldInfo* f = type.FindField(key);
    // The error is raised on the member, so its location points at the unknown key and not at the
    // whole record.
    if (!f) r.Member(key)->Error("unknown field '" + key + "' of " + type.name);
    // Values are parsed now, so bad data fails at load and not when the setters run.
    setters.push_back(f->compile(*r.Member(key), ctx));
  }
  return [setters = std::move(setters)](void* self, InstantiateContext& ic) {
    for (const auto& s : setters) s(self, ic);
  };
}

// ---------------------------------------------------------------- the engine's own types

ENGINE_REGISTER_TYPE(Component) {}

ENGINE_REGISTER_TYPE(Behaviour) {
  // Goes through SetEnabled instead of writing the flag. Derived behaviours get this field through
  // the base search.
  type.Property<bool>("enabled", [](Behaviour& b, bool v) { b.SetEnabled(v); });
  type.Method("SetEnabled", &Behaviour::SetEnabled);
}

ENGINE_REGISTER_TYPE(SceneObject) { type.Method("SetActive", &SceneObject::SetActive); }

}  // namespace engine
