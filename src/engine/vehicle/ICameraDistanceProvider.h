// Lets a vehicle tell the follow camera how far behind and how high to sit (the game's per-vehicle setting).
#pragma once

namespace engine {

class ICameraDistanceProvider {
 public:
  virtual ~ICameraDistanceProvider() = default;
  virtual float CameraDistance() = 0;
  virtual float CameraHeight() = 0;
};

}  // namespace engine
