// The drum kit of the music loops and a few effects: each call adds one hit at a time in seconds.
#pragma once

#include <cstdint>

#include "engine/audio/synth/ClipBuffer.h"

namespace engine::synth {

void Kick(ClipBuffer& out, double time, float velocity = 1);
void Snare(ClipBuffer& out, double time, float velocity = 1, std::uint32_t seed = 7);
void HiHat(ClipBuffer& out, double time, float velocity = 1, bool open = false, std::uint32_t seed = 11,
           float pan = 0.2f);
void Shaker(ClipBuffer& out, double time, float velocity = 1, std::uint32_t seed = 13, float pan = -0.3f);
void Clap(ClipBuffer& out, double time, float velocity = 1, std::uint32_t seed = 17);
// A soft low thump without the kick's click: impacts, door closes, gear changes.
void Thump(ClipBuffer& out, double time, float fromHz, float toHz, float length, float velocity = 1);

}  // namespace engine::synth
