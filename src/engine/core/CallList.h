// An ordered list of calls set in a scene: {target object, component type, operation, fixed arguments}. It is how
// buttons, sliders, relays and animation events reach game operations. Invoking runs the calls in order and
// skips a target that is gone. Code may add plain listeners too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class CallList {
 public:
  struct Call {
    Ref<SceneObject> target;
    const TypeInfo* type = nullptr;      // SceneObject's own type for object operations such as SetActive
    const MethodInfo* method = nullptr;
    std::vector<Value> args;
    bool dynamic = false;                // takes the invoker's value (a slider's new value) as its argument
  };

  void Add(Call call) { calls_.push_back(std::move(call)); }
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void AddListener(std::function<void(const Value&)> fn) { valueListeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() {
    listeners_.clear();
    valueListeners_.clear();
  }
  void Clear() {
    calls_.clear();
    RemoveAllListeners();
  }
  std::size_t size() const { return calls_.size() + listeners_.size() + valueListeners_.size(); }
  bool empty() const { return size() == 0; }
  const std::vector<Call>& calls() const { return calls_; }

  void Invoke() const { Invoke(Value{}); }
  void Invoke(const Value& value) const;

 private:
  std::vector<Call> calls_;
  std::vector<std::function<void()>> listeners_;
  std::vector<std::function<void(const Value&)>> valueListeners_;
};

template <>
struct FieldCodec<CallList> {
  static std::string Name() { return "call list"; }
  static FieldApply<CallList> Compile(const FieldReader& r, CompileContext& ctx);
};

}  // namespace engine
