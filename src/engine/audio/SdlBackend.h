// The sound device through SDL2: 48 kHz float stereo, mixed on SDL's audio thread. When no device opens
// (no sound card), it restarts SDL's audio with the dummy driver, which pulls in real time and plays nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlBackend final : public AudioBackend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the device and starts it. Without any device (not even the dummy one) it stays silent and says so
  // in the log; the game goes on.
  void Start(Mixer& mixer) override;
  void Stop() override;
  std::string_view name() const override { return "sdl"; }

  bool isOpen() const { return device_ != 0; }
  // The SDL driver in use ("alsa", "pulseaudio", "dummy", ...), empty when closed.
  const std::string& driver() const { return driver_; }

 private:
  bool Open(Mixer& mixer);

  std::uint32_t device_ = 0;
  bool ownsSubsystem_ = false;
  std::string driver_;
};

}  // namespace engine
