// Performance read-out. It only ever reads; the one thing it changes is that the screen never dims while it runs.
#include "game/menu/profile/ProfileReader.h"

#include <algorithm>

#include <malloc.h>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Format.h"

namespace parkwell {

namespace {
constexpr std::size_t kTextCapacity = 200;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
}  // namespace

void ProfileReader::Start() {
  if (profileReader && profileReader.get() != this) {
    world().Destroy(&sceneObject());
    return;
  }
  profileReader = this;
  world().DontDestroyOnLoad(&sceneObject());
  lastInterval = static_cast<float>(time().realtimeSinceStartup);
  frames = 0;
  framesav = 0;
  SB.clear();
  SB.reserve(kTextCapacity);
  if (engine::Device* device = engine::Device::Of(world())) device->SetSleepTimeout(engine::ProductSettings::kNeverSleep);
}

void ProfileReader::Update() {
  if (profileReader.get() != this) return;  // a second copy, going at the end of this frame
  frames += 1;
  const auto t = static_cast<float>(time().realtimeSinceStartup);
  if (t <= lastInterval + updateInterval) return;
  if (!txt) {
    // Under this object, so it stays out of the scene's root list and goes wherever the read-out goes.
    engine::SceneObject* display = world().CreateObject("FPS Display", &transform());
    auto* rect = display->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {720, 120};
    rect->anchoredPosition = {8, -8};
    txt = display->AddComponent<engine::Text>();
    txt->fontSize = 16;
    txt->raycastTarget = false;
  }
  const float fps = frames / (t - lastInterval);
  framesavtick += 1;
  framesav += fps;
  engine::Device* device = engine::Device::Of(world());
  SB = ReadOut(fps, framesav / framesavtick, device ? device->graphicsMemorySize() : 0,
               device ? device->systemMemorySize() : 0, ReadHeap());
  txt->text = SB;
  frames = 0;
  lastInterval = t;
}

void ProfileReader::OnDisable() {
  if (txt) world().Destroy(&txt->sceneObject());
  txt.reset();
}

std::string ProfileReader::ReadOut(float fps, float averageFps, int gpuMemoryMB, int systemMemoryMB,
                                   HeapFigures heap) {
  std::string text;
  text.reserve(kTextCapacity);
  text += "Time : " + FormatNumber(1000 / std::max(fps, 0.00001f)) + " ms     Current FPS: " + FormatNumber(fps) +
          "     AvgFPS: " + FormatNumber(averageFps) + "\nGPU memory : " + std::to_string(gpuMemoryMB) +
          "    Sys Memory : " + std::to_string(systemMemoryMB) + "\n";
  text += "TotalAllocatedMemory : " + std::to_string(heap.allocated / kMegabyte) +
          "mb\nTotalReservedMemory : " + std::to_string(heap.reserved / kMegabyte) +
          "mb\nTotalUnusedReservedMemory : " + std::to_string(heap.unusedReserved / kMegabyte) + "mb";
  return text;
}

ProfileReader::HeapFigures ProfileReader::ReadHeap() {
#ifdef __GLIBC__
  const struct mallinfo2 info = mallinfo2();
#else
  const struct mallinfo info = mallinfo();  // the same figures where the C library has only the older call
#endif
  HeapFigures heap;
  heap.allocated = info.uordblks + info.hblkhd;
  heap.reserved = info.arena + info.hblkhd;
  heap.unusedReserved = info.fordblks;
  return heap;
}

ENGINE_REGISTER_TYPE(ProfileReader) {
  type.Field("txt", &ProfileReader::txt);
  type.Field("updateInterval", &ProfileReader::updateInterval);
}

}  // namespace parkwell
