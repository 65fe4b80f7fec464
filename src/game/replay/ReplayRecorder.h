// Records the run of a world into a replay: the time step of every frame, the buttons pressed in it (by scene
// path), the driving inputs the player's car takes at every fixed step and, every few steps, the car's pose.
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
  // A run longer than this (about half an hour at 60 frames a second) is not kept: the open world can be driven
  // for hours, and a recording must not grow without end.
  static constexpr std::size_t kMostFrames = 108'000;

  // Starts recording the world's frames from its next one on, into `start` (the run's choices, from
  // StartReplay). The recorder belongs to the world; starting again replaces the recording.
  static ReplayRecorder& Start(engine::World& world, Replay start);

  const Replay& replay() const { return replay_; }
  Replay& replay() { return replay_; }
  bool recording() const { return recording_; }
  bool tooLong() const { return tooLong_; }
  // Fixed steps recorded so far.
  long long fixedSteps() const { return fixedSteps_; }
  // Ends the recording here: nothing more is added.
  void Stop() { recording_ = false; }

  void OnFrameStart(engine::World& world) override;
  void OnFixedStep(engine::World& world) override;
  void OnEndOfFrame(engine::World& world) override;

 private:
  explicit ReplayRecorder(Replay start) : replay_(std::move(start)) {}
  void Attach(engine::World& world);
  void Noted(const std::string& path);
  // Where the frame is: presses before its behaviours run are the early ones; a press between two frames (at
  // the end of one) is an early press of the next.
  enum class Phase { Between, Early, Late };
  friend class ReplayFrameMark;
  Phase phase_ = Phase::Between;
  std::vector<std::string> pending_;
  Replay replay_;
  bool recording_ = true;
  bool tooLong_ = false;
  long long fixedSteps_ = 0;
};

// The object's path from its root ("DriveCanvas/Controls/GearControl/ReverseButton"), as World::Find takes it.
std::string ScenePath(const engine::SceneObject& object);

}  // namespace parkwell
