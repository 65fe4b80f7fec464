// Advancing the players of a world, and their sign-up.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
  if (auto* system = world.GetSystem<AnimationSystem>()) return *system;
  return *world.AddSystem(std::make_unique<AnimationSystem>(), kOrder);
}

void AnimationSystem::Add(AnimationPlayer& player) { players_.emplace_back(&player); }

void AnimationSystem::OnLateFrame(World& world) {
  std::erase_if(players_, [](const Ref<AnimationPlayer>& p) { return !p; });
  // By index: an animation event may add players; they start next frame.
  const std::size_t count = players_.size();
  for (std::size_t i = 0; i < count; ++i) {
    AnimationPlayer* player = players_[i].get();
    if (!player || !player->isActiveAndEnabled()) continue;
    try {
      player->Advance(world.time());
    } catch (const std::exception& e) {
      log::Error("animation on {} failed: {}", player->sceneObject().path(), e.what());
    }
  }
}

void AnimationPlayer::OnAttached() { AnimationSystem::Of(world()).Add(*this); }

}  // namespace engine
