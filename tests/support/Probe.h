// A recording probe: a behaviour that writes every hook it receives, with its name, into a shared log,
// so tests can check the order in which the engine calls hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

struct HookLog {
  std::vector<std::string> entries;
  void Add(const std::string& s) { entries.push_back(s); }
  void Clear() { entries.clear(); }
  // Entries that start with `prefix`, in order.
  std::vector<std::string> With(const std::string& prefix) const;
};

// Probes made from templates have no log of their own and write here.
HookLog& SharedLog();
void RegisterProbeType();

class Probe : public engine::Behaviour {
 public:
  HookLog* log = nullptr;  // null: SharedLog()
  std::string label;
  std::function<void(Probe&)> onAwake, onStart, onUpdate;
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start", onStart); }
  void Update() override {
    ++updates;
    Record("Update", onUpdate);
  }
  void LateUpdate() override {
    ++lateUpdates;
    Record("LateUpdate");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    Record("FixedUpdate");
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* hook, const std::function<void(Probe&)>& extra = {}) {
    (log ? *log : SharedLog()).Add((label.empty() ? sceneObject().name() : label) + "." + hook);
    if (extra) extra(*this);
  }
};

}  // namespace testing_support
