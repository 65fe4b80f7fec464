// A developer's performance read-out: a text overlay, kept alive across scenes, that shows the frame time, the
// frame rate (current and run average) and memory figures once per second of real time.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace parkwell {

class ProfileReader : public engine::Behaviour {
 public:
  // Memory as the read-out reports it, in bytes.
  struct HeapFigures {
    std::size_t allocated = 0, reserved = 0, unusedReserved = 0;
  };

  std::string SB;  // the read-out's text builder
  engine::Ref<engine::Text> txt;  // made at the first read-out
  float updateInterval = 1;  // real seconds between read-outs
  float lastInterval = 0;
  float frames = 0;
  float framesavtick = 0;  // read-outs so far
  float framesav = 0;      // sum of the frame rates shown so far

  // The one live read-out.
  static inline engine::Ref<ProfileReader> profileReader;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The read-out text for a frame rate, the run's average and the memory figures.
  static std::string ReadOut(float fps, float averageFps, int gpuMemoryMB, int systemMemoryMB, HeapFigures heap);
  static HeapFigures ReadHeap();
};

}  // namespace parkwell
