// The debug log switch.
#include "engine/core/Log.h"

namespace engine::log {

namespace {
bool enabled = true;
}

void SetEnabled(bool on) { enabled = on; }
bool Enabled() { return enabled; }

}  // namespace engine::log
