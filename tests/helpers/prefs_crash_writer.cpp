// Child program of the settings store crash test: saves frame after frame until it is killed, and reports each
// frame on stdout only once Commit() has returned, so every reported frame must be found after the kill.
//
// Usage: prefs_crash_writer <settings file>
// Output: one line "frame=<n>" per committed frame. Every key of frame n is derived from n (see below), and
// every 40th frame starts with DeleteAll(), so a reader can check that frames are saved whole.
#include "engine/prefs/SettingsStore.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kMaxFrames = 200000;  // a writer whose parent has gone stops by itself

void WriteFrame(engine::SettingsStore& store, int frame) {
  if (frame % 40 == 0) store.DeleteAll();
  store.SetInt("frame", frame);
  store.SetFloat("speed", static_cast<float>(frame) * 0.25f);
  store.SetString("car name", "car-" + std::to_string(frame));
  store.SetInt("it's; odd", -frame);
  if (frame % 2 == 0) {
    store.SetInt("even", frame);
  } else {
    store.DeleteKey("even");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <settings file>\n", argv[0]);
    return 2;
  }
  auto store = engine::SqliteSettingsStore::Open(argv[1]);
  const int first = store->GetInt("frame") + 1;
  for (int frame = first; frame < first + kMaxFrames; ++frame) {
    WriteFrame(*store, frame);
    store->Commit();
    if (!store->IsSaving()) return 1;
    std::printf("frame=%d\n", frame);
    std::fflush(stdout);
  }
  return 0;
}
