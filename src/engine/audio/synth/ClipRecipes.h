// How each of the game's clips is made. Every recipe is deterministic: its noise is seeded, so a clip sounds
// the same on every run.
#pragma once

#include "engine/audio/synth/ClipBuffer.h"

namespace engine::synth {

// Interface and reward sounds (UiSounds.cpp).
ClipBuffer ButtonClick();
ClipBuffer ScrollTick();
ClipBuffer CoinPickup();
ClipBuffer Purchase();
ClipBuffer PurchaseFailed();
ClipBuffer Transition();
ClipBuffer CameraFlash();
ClipBuffer Star();
ClipBuffer Checkpoint();
ClipBuffer Parking();

// The vehicle and the world around it (VehicleSounds.cpp, WorldSounds.cpp).
ClipBuffer EngineStart();
ClipBuffer EngineLoop();
ClipBuffer GearSwitch();
ClipBuffer ReverseBeep();
ClipBuffer Horn(int variant);
ClipBuffer Impact();
ClipBuffer GlassBreaking();
ClipBuffer ThunderClap();
ClipBuffer Woosh(int variant);
ClipBuffer Alert(int variant);
ClipBuffer Moo();

// Short tunes (Jingles.cpp).
ClipBuffer LevelWin();
ClipBuffer WinJingle(int variant);
ClipBuffer FailJingle(int variant);

// Seamless music loops: 1 menu, 2 driving, 3 relaxed (Music.cpp).
ClipBuffer Music(int variant);

}  // namespace engine::synth
