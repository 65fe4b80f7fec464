// Clips the drawing and the touches of everything below it to its rect (axis-aligned), as a scroll view's
// viewport needs.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D final : public Behaviour {};

}  // namespace engine
