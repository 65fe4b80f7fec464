// The type registry: every component, and every plain record a component holds, registers its name (exactly
// the class name), a factory, its fields and its public operations. Templates, scenes, call lists and animation
// events reach game code through this registry and nothing else.
//
//   ENGINE_REGISTER_TYPE(TimerController) {
//     type.Field("levelTime", &TimerController::levelTime);
//     type.Method("StartTimer", &TimerController::StartTimer);
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Describes C++ classes as TypeInfo records that data can create, fill and call.
// ENGINE_REGISTER_TYPE runs Register during static initialisation; it fills in what the compiler
// knows about the class, lets the describing body add fields and methods through TypeBuilder, and
// stores the record. A field value then takes two steps. Its FieldCodec, chosen by the field's C++
// type, parses and checks the data once at load and returns a function; that function later writes
// the result into an instance. Both setters and methods receive the instance as void*, so the
// caller must pass a pointer of exactly the type that declared them.
class Component;
class SceneObject;

// ---------------------------------------------------------------- reading data

// A value at a place in a data file, whatever the file's syntax. Implemented over JSON by the resource loader.
class FieldReader {
 public:
  // There is one kind for all numbers; whether a number will do as an integer is decided by
  // ReadInt.
  enum class Kind { Null, Bool, Number, String, Array, Object };
  virtual ~FieldReader() = default;
  virtual Kind kind() const = 0;
  virtual bool AsBool() const = 0;
  virtual double AsNumber() const = 0;
  virtual bool IsInteger() const = 0;
  virtual std::string AsString() const = 0;
  virtual std::size_t size() const = 0;
  virtual std::unique_ptr<FieldReader> At(std::size_t index) const = 0;
  virtual std::unique_ptr<FieldReader> Member(std::string_view name) const = 0;  // null when absent
  // CompileRecordFields dereferences Member(key) for each key listed here, so Member must find
  // every one of them.
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::string Describe() const = 0;       // the value as written, shortened, for messages
  virtual std::string location() const = 0;       // a JSON pointer such as /children/3/components/0/levelTime
  virtual const std::string& file() const = 0;

  bool Is(Kind k) const { return kind() == k; }
  // Throw a LoadError naming this place: "<file>: <location>: expected <what>, got <value>".
  [[noreturn]] void Fail(std::string_view expected) const;
  // For problems that do not fit the "expected, got" form, such as an unknown field.
  [[noreturn]] void Error(std::string_view message) const;
};

// What a reference field needs of its target, checked when the file is loaded.
struct RefRequirement {
  std::string typeName;                             // for messages; empty = any scene object
  std::function<bool(const Component&)> accepts;   // null = the object itself (or its transform)
};

// Services the loader offers while it turns data into setters.
class CompileContext {
 public:
  virtual ~CompileContext() = default;
  // The asset codec casts the result to the field's own type and reports a null or a different
  // kind as an error at the field.
  virtual std::shared_ptr<Asset> LoadAsset(std::type_index kind, std::string_view name, const FieldReader& at) = 0;
  // Fails (LoadError at `at`) unless `path` names an object of the template or scene that meets `need`.
  virtual void CheckReference(std::string_view path, const RefRequirement& need, const FieldReader& at) = 0;
};

// Services while a template is being instantiated.
class InstantiateContext {
 public:
  virtual ~InstantiateContext() = default;
  // Reference setters call this each time they run, so one compiled path can lead to a different
  // object in each instance.
  virtual SceneObject* ResolvePath(std::string_view path) = 0;
};

// ---------------------------------------------------------------- registry

using Setter = std::function<void(void* self, InstantiateContext& ctx)>;

struct FieldInfo {
  std::string name;
  std::string typeName;
  // The returned Setter must not hold on to the reader, which may be a temporary that is gone once
  // compile returns.
  std::function<Setter(const FieldReader&, CompileContext&)> compile;
};

// Arguments of operations called from call lists and animation events.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
enum class ArgType { Bool, Int, Float, String, Object };
const char* ArgTypeName(ArgType t);

struct MethodInfo {
  std::string name;
  std::vector<ArgType> args;
  // Does not check the number of values: it indexes args directly, so the caller must pass at
  // least as many as MethodInfo::args lists. The operation's return value is dropped.
  std::function<void(void* self, const std::vector<Value>& args)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::type_index base{typeid(void)};
  bool isComponent = false;
  std::uint16_t hookMask = 0;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types and records
  std::function<bool(const Component&)> isInstance;
  void* (*fromObject)(Object*) = nullptr;              // Object* -> pointer to this type, for setters
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const TypeInfo* baseInfo() const;
  // Searches this type, then its bases. `owner` receives the type that declares it.
  const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(std::string_view name, const TypeInfo** owner = nullptr) const;
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  template <class T>
  static const TypeInfo* Of() {
    return Find(std::type_index(typeid(T)));
  }
  static std::vector<const TypeInfo*> All();

  template <class T, class Fn>
  static bool Register(const char* name, Fn&& describe);

  // Plumbing for Register.
  static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

// Data can set just the values listed here, by name or by number, so an enumerator left out of the
// list is rejected.
template <class E>
struct EnumNames;  // specialise with `static constexpr std::pair<const char*, E> values[]`

// ---------------------------------------------------------------- field codecs

template <class T>
using FieldApply = std::function<void(T&, InstantiateContext&)>;

template <class T>
struct FieldCodec;  // a type without a codec cannot be a field

// Marks a plain struct whose members are fields of their own (declare inside the struct).
#define ENGINE_RECORD static constexpr bool kEngineRecord = true

// Tests that the member exists, not what it holds. A struct derived from a record inherits the
// mark but still needs its own registration, because the codec looks up the exact type.
template <class T>
concept Record = requires { T::kEngineRecord; };

namespace detail {
float ReadFloat(const FieldReader& r);
int ReadInt(const FieldReader& r);
bool ReadBool(const FieldReader& r);
std::string ReadString(const FieldReader& r);
Vec4 ReadVector(const FieldReader& r, int n);
Quat ReadRotation(const FieldReader& r);
Color ReadColor(const FieldReader& r);
std::string ReadPath(const FieldReader& r);
template <class T>
FieldApply<T> Constant(T value) {
  // The value is copied, not moved, because the same function may run again for the next instance.
  return [v = std::move(value)](T& target, InstantiateContext&) { target = v; };
}
SceneObject* ResolveObject(InstantiateContext& ctx, const std::string& path);
Component* FindComponent(SceneObject* object, const std::function<bool(const Component&)>& accepts);
Transform* TransformOf(SceneObject* object);
}  // namespace detail

// READ uses the name r, the parameter of Compile, so the value is parsed at load and the returned
// function merely copies it.
#define ENGINE_PLAIN_CODEC(T, NAME, READ)                                              \
  template <>                                                                          \
  struct FieldCodec<T> {                                                               \
    static std::string Name() { return NAME; }                                         \
    static FieldApply<T> Compile(const FieldReader& r, CompileContext&) {                   \
      return detail::Constant<T>(READ);                                                \
    }                                                                                  \
  }

ENGINE_PLAIN_CODEC(bool, "bool", detail::ReadBool(r));
ENGINE_PLAIN_CODEC(int, "int", detail::ReadInt(r));
ENGINE_PLAIN_CODEC(float, "float", detail::ReadFloat(r));
ENGINE_PLAIN_CODEC(std::string, "string", detail::ReadString(r));
// ReadVector returns a Vec4; the conversion drops the components it left at 0.
ENGINE_PLAIN_CODEC(Vec2, "vector2", Vec2(detail::ReadVector(r, 2)));
ENGINE_PLAIN_CODEC(Vec3, "vector3", Vec3(detail::ReadVector(r, 3)));
ENGINE_PLAIN_CODEC(Vec4, "vector4", detail::ReadVector(r, 4));
ENGINE_PLAIN_CODEC(Quat, "rotation", detail::ReadRotation(r));
ENGINE_PLAIN_CODEC(Color, "colour", detail::ReadColor(r));
#undef ENGINE_PLAIN_CODEC

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static std::string Name() { return "enum"; }
  static FieldApply<E> Compile(const FieldReader& r, CompileContext&) {
    if (r.Is(FieldReader::Kind::Number)) {
      // Rejects fractions first, so 1.5 is not taken for the value 1.
      const int n = detail::ReadInt(r);
      for (const auto& [name, value] : EnumNames<E>::values) {
        // The number must match a listed value instead of being cast blindly: with 0, 1 and 2
        // listed, 7 fails.
        if (static_cast<int>(value) == n) return detail::Constant<E>(value);
      }
      r.Fail(Expected());
    }
    if (r.Is(FieldReader::Kind::String)) {
      const std::string s = r.AsString();
      for (const auto& [name, value] : EnumNames<E>::values) {
        // The comparison is case-sensitive.
        if (s == name) return detail::Constant<E>(value);
      }
    }
    r.Fail(Expected());
  }
  static std::string Expected() {
    // For values named Low and High this gives "one of Low High", which Fail puts after
    // "expected".
    std::string s = "one of";
    for (const auto& [name, value] : EnumNames<E>::values) s += std::string(" ") + name;
    return s;
  }
};

// Checks the path at load but looks up the object when the setter runs, because the target does
// not exist until its template is instantiated.
template <class U>
struct FieldCodec<Ref<U>> {
  static std::string Name() { return "reference"; }
  static FieldApply<Ref<U>> Compile(const FieldReader& r, CompileContext& ctx) {
    // An explicit null clears the reference, replacing whatever the field held.
    if (r.Is(FieldReader::Kind::Null)) return detail::Constant<Ref<U>>({});
    std::string path = detail::ReadPath(r);
    RefRequirement need;
    // These three types refer to the object itself or its transform, so accepts stays empty and no
    // component is asked for.
    if constexpr (!std::is_same_v<U, SceneObject> && !std::is_same_v<U, Transform> &&
                  !std::is_same_v<U, Object>) {
      need.typeName = TypeNameFor();
      need.accepts = [](const Component& c) { return dynamic_cast<const U*>(&c) != nullptr; };
    }
    // Must come before the path is moved into the lambda below.
    ctx.CheckReference(path, need, r);
    return [path = std::move(path)](Ref<U>& target, InstantiateContext& ic) {
      // A null object passes through TransformOf and FindComponent as null, so the reference ends
      // up empty without a special case here.
      SceneObject* object = detail::ResolveObject(ic, path);
      if constexpr (std::is_same_v<U, SceneObject> || std::is_same_v<U, Object>) {
        target = Ref<U>(object);
      } else if constexpr (std::is_same_v<U, Transform>) {
        target = Ref<U>(detail::TransformOf(object));
      } else {
        Component* c =
            detail::FindComponent(object, [](const Component& k) { return dynamic_cast<const U*>(&k) != nullptr; });
        // FindComponent returns a plain Component, so the pointer is cast back to U. A null stays
        // null.
        target = Ref<U>(dynamic_cast<U*>(c));
      }
    };
  }
  static std::string TypeNameFor() {
    // The name is used for messages only, so an unregistered target type does not stop the
    // reference from working.
    if (const TypeInfo* t = TypeRegistry::Of<U>()) return t->name;
    return "the referenced component";
  }
};

template <class U>
  requires std::is_base_of_v<Asset, U>
struct FieldCodec<std::shared_ptr<U>> {
  static std::string Name() { return "asset"; }
  static FieldApply<std::shared_ptr<U>> Compile(const FieldReader& r, CompileContext& ctx) {
    if (r.Is(FieldReader::Kind::Null)) return detail::Constant<std::shared_ptr<U>>(nullptr);
    if (!r.Is(FieldReader::Kind::String)) r.Fail("an asset name");
    // The asset is loaded here, once. The setter keeps a shared pointer to it, so the instances
    // share one asset and it stays alive as long as the setter does.
    auto asset = std::dynamic_pointer_cast<U>(ctx.LoadAsset(std::type_index(typeid(U)), r.AsString(), r));
    if (!asset) r.Error("the asset '" + r.AsString() + "' is not of the kind this field holds");
    return detail::Constant<std::shared_ptr<U>>(std::move(asset));
  }
};

template <class U>
struct FieldCodec<std::vector<U>> {
  static std::string Name() { return "array of " + FieldCodec<U>::Name(); }
  static FieldApply<std::vector<U>> Compile(const FieldReader& r, CompileContext& ctx) {
    if (!r.Is(FieldReader::Kind::Array)) r.Fail("an array");
    std::vector<FieldApply<U>> elements;
    elements.reserve(r.size());
    // The reader from At lives until the end of this statement, so an element's codec must take
    // all it needs from it during Compile.
    for (std::size_t i = 0; i < r.size(); ++i) elements.push_back(FieldCodec<U>::Compile(*r.At(i), ctx));
    return [elements = std::move(elements)](std::vector<U>& target, InstantiateContext& ic) {
      // Emptied first so that each element starts from its default. Otherwise a record element
      // would keep old values in the members the data does not list. Two elements in the data
      // replace an old array of three; nothing is appended.
      target.clear();
      target.resize(elements.size());
      for (std::size_t i = 0; i < elements.size(); ++i) elements[i](target[i], ic);
    };
  }
};

// A record: the listed members change, the others keep the values the record already has.
Setter CompileRecordFields(const TypeInfo& type, const FieldReader& r, CompileContext& ctx);

template <Record R>
struct FieldCodec<R> {
  static std::string Name() { return "record"; }
  static FieldApply<R> Compile(const FieldReader& r, CompileContext& ctx) {
    // Looked up while loading, not while registering, so a record may be registered after the type
    // that holds it.
    const TypeInfo* type = TypeRegistry::Of<R>();
    if (!type) r.Error("the record type is not registered");
    Setter fields = CompileRecordFields(*type, r, ctx);
    return [fields = std::move(fields)](R& target, InstantiateContext& ic) { fields(&target, ic); };
  }
};

// ---------------------------------------------------------------- operations

namespace detail {
// Const and references are ignored, so const int& counts as int. There is no widening: a double or
// unsigned parameter stops the build at the assertion.
template <class T>
constexpr ArgType ArgTypeOf() {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool>) return ArgType::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgType::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgType::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgType::String;
  else {
    static_assert(std::is_pointer_v<D>, "operation arguments are bool, int, float, string or object pointers");
    return ArgType::Object;
  }
}

Object* ArgObject(const Value& v);

// The stored kind must match the parameter exactly. An int 3 given for a float parameter makes
// std::get throw std::bad_variant_access. A string is passed as a view into the Value, so an
// operation that keeps the text must copy it.
template <class T>
decltype(auto) ArgFrom(const Value& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool>) return std::get<bool>(v);
  else if constexpr (std::is_same_v<D, int>) return std::get<int>(v);
  else if constexpr (std::is_same_v<D, float>) return std::get<float>(v);
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return std::string_view(std::get<std::string>(v));
  else {
    using P = std::remove_pointer_t<D>;
    Object* o = ArgObject(v);
    // Tried first, so an object that already has the wanted type is passed as it is.
    if (auto* direct = dynamic_cast<D>(o)) return direct;
    if constexpr (std::is_base_of_v<Component, P>) {
      // A scene object given where a component is wanted stands for its first matching component,
      // so data can name the object alone.
      if (auto* so = dynamic_cast<SceneObject*>(o)) return so->template GetComponent<P>();
    }
    // An empty reference or an object of the wrong type arrives as null, so operations with
    // pointer parameters must expect it.
    return static_cast<D>(nullptr);
  }
}

// Pairs each parameter type with the value at its position: for (int, bool) it calls fn with
// ArgFrom<int>(args[0]) and ArgFrom<bool>(args[1]).
template <class C, class R, class... A, std::size_t... I>
void InvokeWith(C* self, R (C::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
  (self->*fn)(ArgFrom<A>(args[I])...);
}
}  // namespace detail

// A short-lived view of the record that Register is filling; the calls return the builder so that
// they can be chained.
template <class C>
struct TypeBuilder {
  TypeInfo& info;

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, C>);
    // Replaces the base Register chose, since the describing body runs after that choice. Needed
    // when a class derives from another registered type, whose fields and methods would otherwise
    // be skipped in the search.
    info.base = std::type_index(typeid(B));
    return *this;
  }

  // D is separate from C because a pointer to an inherited member has the base class in its type.
  template <class T, class D>
    requires std::is_base_of_v<D, C>
  TypeBuilder& Field(std::string name, T D::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<T>::Name();
    f.compile = [member](const FieldReader& r, CompileContext& ctx) -> Setter {
      FieldApply<T> apply = FieldCodec<T>::Compile(r, ctx);
      return [member, apply = std::move(apply)](void* self, InstantiateContext& ic) {
        // void* carries no type, so self must have been made from a C*; the cast cannot check it.
        apply(static_cast<C*>(self)->*member, ic);
      };
    };
    info.fields.push_back(std::move(f));
    return *this;
  }

  // A field written through a function, for state that needs care (e.g. a behaviour's enabled flag).
  template <class T, class Fn>
  TypeBuilder& Property(std::string name, Fn setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<T>::Name();
    f.compile = [setter](const FieldReader& r, CompileContext& ctx) -> Setter {
      FieldApply<T> apply = FieldCodec<T>::Compile(r, ctx);
      return [setter, apply = std::move(apply)](void* self, InstantiateContext& ic) {
        // Starts from a default value, not from the current state, as the setter function offers
        // no way to read that.
        T value{};
        apply(value, ic);
        setter(*static_cast<C*>(self), value);
      };
    };
    info.fields.push_back(std::move(f));
    return *this;
  }

  // Matches member functions that are not const. An overloaded name needs a cast at the call to
  // pick one.
  template <class R, class D, class... A>
    requires std::is_base_of_v<D, C>
  TypeBuilder& Method(std::string name, R (D::*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.args = {detail::ArgTypeOf<A>()...};
    m.invoke = [fn](void* self, const std::vector<Value>& args) {
      // Two casts, in this order: self was made from a C*, and the D part may lie at another
      // address inside it. Casting void* straight to D* would skip that adjustment.
      detail::InvokeWith(static_cast<D*>(static_cast<C*>(self)), fn, args, std::index_sequence_for<A...>{});
    };
    info.methods.push_back(std::move(m));
    return *this;
  }
};

// Derives from T what the compiler can tell, then runs describe for the rest. The order matters:
// describe must see the default base in order to replace it, and Add checks the field names, so
// they must be there by then.
template <class T, class Fn>
bool TypeRegistry::Register(const char* name, Fn&& describe) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = std::type_index(typeid(T));
  if constexpr (std::is_base_of_v<Object, T>) {
    info->fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    info->isComponent = true;
    if constexpr (std::is_same_v<T, Component>) {
      info->isInstance = [](const Component&) { return true; };
    } else {
      info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    // Behaviour itself is left out here and gets Component as its base below. With itself as base,
    // the searches would never end.
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<T, Behaviour>) {
      info->base = std::type_index(typeid(Behaviour));
      info->hookMask = Behaviour::HookMaskOf<T>();
    } else if constexpr (!std::is_same_v<T, Component>) {
      info->base = std::type_index(typeid(Component));
    }
    // An abstract class, or one without a default constructor, can still be registered as a base
    // or looked up, but create stays empty.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
  }
  TypeBuilder<T> builder{*info};
  describe(builder);
  Add(std::move(info));
  // The result exists so that a static variable can be initialised with it, which is what runs the
  // registration.
  return true;
}

// Declares the describing function, registers the type through a static variable, then opens the
// function's definition, so the braces after the macro become its body. Type must be a plain name
// without "::", because it is pasted into identifiers and is also the name that data uses.
#define ENGINE_REGISTER_TYPE(Type)                                                                      \
  static void EngineDescribe_##Type(::engine::TypeBuilder<Type>& type);                                 \
  [[maybe_unused]] static const bool engineRegistered_##Type =                                          \
      ::engine::TypeRegistry::Register<Type>(#Type, [](auto& b) { EngineDescribe_##Type(b); });         \
  static void EngineDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& type)

}  // namespace engine
