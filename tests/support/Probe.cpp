// Filtering of the probe's hook log.
#include "support/Probe.h"

#include "engine/core/Reflection.h"

namespace testing_support {

std::vector<std::string> HookLog::With(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

HookLog& SharedLog() {
  static HookLog log;
  return log;
}

// Called by the harness: a test program links only what it names, and nobody names this file's registration.
void RegisterProbeType() {
  static const bool once = engine::TypeRegistry::Register<Probe>("Probe", [](auto& type) {
    type.Field("label", &Probe::label);
  });
  (void)once;
}

}  // namespace testing_support
