// The effects module's one header: camera shake, tweens and the cinematic camera rig.
#pragma once

#include "engine/fx/CameraShake.h"
#include "engine/fx/CinematicRig.h"
#include "engine/fx/Easing.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/Tweens.h"
