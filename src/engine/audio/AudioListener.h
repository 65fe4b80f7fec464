// The ears of the scene: the master volume and the pause switch of its world's sound. The settings are the
// world's, so they also hold while no listener is enabled (cut scenes swap cameras and their listeners).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class World;

class AudioListener final : public Behaviour {
 public:
  float volume() const { return Volume(world()); }
  void SetVolume(float volume) { SetVolume(world(), volume); }
  bool pause() const { return Paused(world()); }
  void SetPause(bool paused) { SetPaused(world(), paused); }

  // The same, for code that has the world but no listener at hand. Without an audio system they do nothing
  // (and read 1 and false).
  static float Volume(World& world);
  static void SetVolume(World& world, float volume);
  static bool Paused(World& world);
  static void SetPaused(World& world, bool paused);
};

}  // namespace engine
