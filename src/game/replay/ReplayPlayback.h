// Plays a recorded run back in a world: the recorded time steps, the recorded presses at their frames and the
// recorded driving inputs at their fixed steps, with nobody else at the controls.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/replay/Replay.h"

namespace engine {
class World;
}  // namespace engine

namespace parkwell {

// How a played-back run ended.
struct ReplayResult {
  bool won = false, failed = false;
  engine::Vec3 position{0, 0, 0};  // of the player's car at the end
  engine::Quat rotation{1, 0, 0, 0};
  std::string problem;  // why the playback went astray (a button it could not find), or empty
};

// Presses a frame's recorded buttons where they were pressed: the early ones (a click, a tap) as the frame
// starts, after where the UI takes clicks; the others in its LateUpdate, where the autopilot presses them.
class ReplayPlayback final : public engine::Behaviour {
 public:
  const Replay* replay = nullptr;
  std::string problem;

  void Awake() override;
  void LateUpdate() override;
  void PressFrame(bool early);

 private:
  long long firstFrame_ = 0;
};

// Plays `replay` in `world`, whose gameplay scene has been loaded with the replay's choices (ApplyReplaySettings).
// Runs every recorded frame and says how the run ended.
ReplayResult PlayReplay(engine::World& world, const Replay& replay);

// How the level stands: won, failed or neither, and where the player's car is.
ReplayResult ReadRunEnd();

}  // namespace parkwell
