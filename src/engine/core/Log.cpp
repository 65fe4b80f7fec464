// The debug log switch.
#include "engine/core/Log.h"

namespace engine::log {

namespace {
bool enabled = true;
}

void SetEnabled(bool on) {
  enabled = on;
  // Messages written to spdlog directly obey the switch too; errors always come through.
  spdlog::set_level(on ? spdlog::level::info : spdlog::level::err);
}
bool Enabled() { return enabled; }

}  // namespace engine::log
