// Reflection probe registration.
#include "engine/render/ReflectionProbe.h"

#include "engine/core/Reflection.h"

namespace engine {

// Registers the probe's intensity and size with the type registry under their own names.
ENGINE_REGISTER_TYPE(ReflectionProbe) {
  type.Field("intensity", &ReflectionProbe::intensity);
  type.Field("size", &ReflectionProbe::size);
}

}  // namespace engine
