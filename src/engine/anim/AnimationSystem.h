// The animation phase of the frame (after LateUpdate, before UI layout): advances every playing Animator and
// Animation. A world gets one the first time a player is added to it.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class AnimationPlayer;
class World;

class AnimationSystem final : public System {
 public:
  // Runs before the UI layout system, so a layout sees this frame's animated values.
  static constexpr int kOrder = -50;

  // The world's animation system, added if it has none yet.
  static AnimationSystem& Of(World& world);

  void Add(AnimationPlayer& player);
  void OnLateFrame(World& world) override;
  std::size_t playerCount() const { return players_.size(); }

 private:
  std::vector<Ref<AnimationPlayer>> players_;
};

}  // namespace engine
