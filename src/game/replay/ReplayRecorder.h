// Records the run of a world into a replay: the time step of every frame, the buttons pressed in it (by scene
// path) and the driving inputs the player's car takes at every fixed step.
#pragma once

#include "engine/core/System.h"
#include "game/replay/Replay.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace parkwell {

class ReplayRecorder final : public engine::System {
 public:
  // Starts recording the world's frames from its next one on, into `start` (the run's choices, from
  // StartReplay). The recorder belongs to the world.
  static ReplayRecorder& Start(engine::World& world, Replay start);

  const Replay& replay() const { return replay_; }
  void OnFrameStart(engine::World& world) override;

 private:
  explicit ReplayRecorder(Replay start) : replay_(std::move(start)) {}
  Replay replay_;
};

// The object's path from its root ("DriveCanvas/Controls/GearControl/ReverseButton"), as World::Find takes it.
std::string ScenePath(const engine::SceneObject& object);

}  // namespace parkwell
