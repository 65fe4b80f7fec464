// Ready-made particle set-ups for the effects the game shows: weather, spray from mud and water, sparkles and the
// win confetti. Each sets every field it relies on, so it can be applied over any earlier set-up.
#pragma once

#include <string>

namespace engine {

class ParticleSystem;

// "Rain", "Snow", "MudSpray", "WaterSplash", "Sparkles", "Confetti"; false (nothing changed) for another name.
bool ApplyParticlePreset(ParticleSystem& system, const std::string& name);

}  // namespace engine
