// The animation module's one header: clips, the Animator state machine, the legacy Animation player and the
// registry of animatable properties.
#pragma once

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLoader.h"
#include "engine/anim/ClipTime.h"
