// The effects phase of the frame, after animation and before UI layout: tweens advance, cinematic rigs put their
// cameras on their animated lenses, then camera shakes go on top. At the end of the frame the shakes come off.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/fx/Tweens.h"

namespace engine {

class CameraShake;
class CinematicRig;
class World;

class FxSystem final : public System {
 public:
  // After the animation system (-50), before the UI layout (100).
  static constexpr int kOrder = 0;

  // The world's effects system, added if it has none yet.
  static FxSystem& Of(World& world);

  Tweens& tweens() { return tweens_; }
  void AddShake(CameraShake& shake);
  void AddRig(CinematicRig& rig);

  void OnLateFrame(World& world) override;
  void OnEndOfFrame(World& world) override;

 private:
  Tweens tweens_;
  std::vector<Ref<CameraShake>> shakes_;
  std::vector<Ref<CinematicRig>> rigs_;
};

}  // namespace engine
