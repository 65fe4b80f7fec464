// Call lists: invoking in order, and compiling them from scene data with every name checked at load time.
#include "engine/core/CallList.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Turns scene data into call lists and runs them. Compile checks the names, argument counts and
// references once, then returns a closure that can fill a list for each instance by resolving the
// stored paths to handles. Invoke later looks up each call's target and runs the calls first, then
// the plain listeners, then the listeners that take the value.
void CallList::Invoke(const Value& value) const {
  // Copy: a call may change this list (a button that rebinds itself).
  const std::vector<Call> calls = calls_;
  for (const Call& c : calls) {
    // Read afresh on each pass, so an object destroyed by an earlier call in this same run is
    // skipped.
    SceneObject* object = c.target.get();
    if (!object || !c.method) continue;
    void* self = nullptr;
    // The component is looked up at each invoke because the call holds only its object; if the
    // component has gone, the call is skipped. fromObject yields the untyped pointer that the
    // method's invoker takes.
    if (c.type->isComponent) {
      Component* component = object->GetComponent(*c.type);
      if (!component) continue;
      self = c.type->fromObject(component);
    } else {
      self = c.type->fromObject(object);
    }
    // A call that throws a standard exception is logged and the next ones still run. The listeners
    // further down are outside this guard, so their exceptions reach the invoker.
    try {
      if (c.dynamic) {
        c.method->invoke(self, std::vector<Value>{value});
      } else {
        c.method->invoke(self, c.args);
      }
    } catch (const std::exception& e) {
      log::Error("call {}.{} failed: {}", c.type->name, c.method->name, e.what());
    }
  }
  // Copied only after the calls have run, so a listener added by a call still runs in this pass,
  // while one added by a plain listener to its own list waits for the next Invoke.
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn();
  const auto valueListeners = valueListeners_;
  for (const auto& fn : valueListeners) fn(value);
}

namespace {

// An empty path means the constant is the argument. A null object argument is therefore stored as
// an empty Ref with no path.
struct CompiledArg {
  Value constant;
  std::string path;  // for object arguments
};

CompiledArg CompileArg(ArgType type, const FieldReader& r, CompileContext& ctx) {
  switch (type) {
    case ArgType::Bool: return {detail::ReadBool(r), {}};
    case ArgType::Int: return {detail::ReadInt(r), {}};
    case ArgType::Float: return {detail::ReadFloat(r), {}};
    case ArgType::String: return {detail::ReadString(r), {}};
    case ArgType::Object: {
      if (r.Is(FieldReader::Kind::Null)) return {Ref<Object>(), {}};
      std::string path = detail::ReadPath(r);
      ctx.CheckReference(path, {}, r);
      return {Value{}, path};
    }
  }
  return {};
}

}  // namespace

FieldApply<CallList> FieldCodec<CallList>::Compile(const FieldReader& r, CompileContext& ctx) {
  if (!r.Is(FieldReader::Kind::Array)) r.Fail("an array of calls {target, component, method, args}");
  struct Compiled {
    std::string target;
    const TypeInfo* type;
    const MethodInfo* method;
    std::vector<CompiledArg> args;
    bool dynamic;
  };
  std::vector<Compiled> compiled;
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto call = r.At(i);
    if (!call->Is(FieldReader::Kind::Object)) call->Fail("a call {target, component, method, args}");
    auto target = call->Member("target");
    auto component = call->Member("component");
    auto method = call->Member("method");
    if (!target) call->Error("a call needs a \"target\" object path");
    if (!method) call->Error("a call needs a \"method\"");
    // Without a component the call addresses the object itself, through the operations registered
    // for SceneObject.
    const std::string typeName = component ? detail::ReadString(*component) : "SceneObject";
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) (component ? *component : *call).Error("unknown component type '" + typeName + "'");
    const std::string methodName = detail::ReadString(*method);
    const MethodInfo* m = type->FindMethod(methodName);
    if (!m) method->Error("unknown operation '" + methodName + "' of " + typeName);
    auto dynamicFlag = call->Member("dynamic");
    const bool dynamic = dynamicFlag && detail::ReadBool(*dynamicFlag);
    auto argsReader = call->Member("args");
    const std::size_t given = argsReader ? argsReader->size() : 0;
    if (argsReader && !argsReader->Is(FieldReader::Kind::Array)) argsReader->Fail("an array of arguments");
    // A dynamic call needs an operation with exactly one parameter, which the invoker's value
    // fills; otherwise the fixed arguments must match in number. One argument for a two-parameter
    // operation is reported as 2 taken, 1 given.
    if (dynamic ? m->args.size() != 1 : given != m->args.size()) {
      (argsReader ? *argsReader : *call)
          .Error(typeName + "." + methodName + " takes " + std::to_string(m->args.size()) + " argument(s), " +
                 std::to_string(dynamic ? 0 : given) + " given");
    }
    RefRequirement need;
    // For a component type the target must carry a component that passes isInstance; a call on the
    // object itself adds no such demand.
    if (type->isComponent) {
      need.typeName = type->name;
      need.accepts = [type](const Component& c) { return type->isInstance(c); };
    }
    const std::string targetPath = detail::ReadPath(*target);
    ctx.CheckReference(targetPath, need, *target);
    Compiled c{targetPath, type, m, {}, dynamic};
    if (!dynamic) {
      for (std::size_t a = 0; a < given; ++a) c.args.push_back(CompileArg(m->args[a], *argsReader->At(a), ctx));
    }
    compiled.push_back(std::move(c));
  }
  // The closure owns the compiled calls but keeps bare pointers to the type and method records,
  // which must outlive it. Paths are resolved on each run, against that run's own context.
  return [compiled = std::move(compiled)](CallList& list, InstantiateContext& ic) {
    // This also drops listeners that code added earlier, so add them after the field has been
    // applied.
    list.Clear();
    for (const Compiled& c : compiled) {
      CallList::Call call;
      call.target = Ref<SceneObject>(ic.ResolvePath(c.target));
      call.type = c.type;
      call.method = c.method;
      call.dynamic = c.dynamic;
      for (const CompiledArg& a : c.args) {
        call.args.push_back(a.path.empty() ? a.constant : Value(Ref<Object>(ic.ResolvePath(a.path))));
      }
      list.Add(std::move(call));
    }
  };
}

}  // namespace engine
