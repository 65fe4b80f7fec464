// ClipLibrary: the table of names and recipes, and the cache in front of it.
#include "engine/audio/ClipLibrary.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "engine/audio/synth/ClipRecipes.h"

namespace engine {

namespace {

struct Entry {
  std::string name;
  std::function<synth::ClipBuffer()> make;
  bool loops = false;
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    using namespace synth;
    std::vector<Entry> e = {
        {"ButtonClick", ButtonClick},     {"Parking", Parking},     {"LevelWin", LevelWin},
        {"CoinPickup", CoinPickup},       {"ScrollTick", ScrollTick}, {"Purchase", Purchase},
        {"PurchaseFailed", PurchaseFailed}, {"EngineStart", EngineStart}, {"GlassBreaking", GlassBreaking},
        {"ThunderClap", ThunderClap},     {"Checkpoint", Checkpoint}, {"Star", Star},
        {"EngineLoop", EngineLoop, true}, {"Transition", Transition}, {"Impact", Impact},
        {"CameraFlash", CameraFlash},     {"GearSwitch", GearSwitch}, {"ReverseBeep", ReverseBeep, true},
        {"Moo", Moo},
    };
    const auto numbered = [&](const char* stem, std::function<ClipBuffer(int)> make, bool loops) {
      for (int i = 1; i <= 3; ++i) e.push_back({stem + std::to_string(i), [make, i] { return make(i); }, loops});
    };
    numbered("Horn_", Horn, false);
    numbered("Win_", WinJingle, false);
    numbered("Fail_", FailJingle, false);
    numbered("Woosh_", Woosh, false);
    numbered("Alert_", Alert, false);
    numbered("Music_", Music, true);
    return e;
  }();
  return entries;
}

const Entry* Find(std::string_view name) {
  for (const Entry& e : Entries()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> SynthesizeClip(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>, std::less<>> cache;
  const Entry* entry = Find(name);
  if (!entry) return nullptr;
  std::promise<std::shared_ptr<AudioClip>> promise;
  std::shared_future<std::shared_ptr<AudioClip>> pending;
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) {
      pending = it->second;
    } else {
      cache.emplace(entry->name, promise.get_future().share());
    }
  }
  if (pending.valid()) return pending.get();  // made, or being made by another thread: wait for that one
  // Made outside the lock: a music loop takes a moment and other clips must not wait for it.
  auto clip = entry->make().ToClip(entry->name);
  promise.set_value(clip);
  return clip;
}

#ifdef __cpp_lib_jthread
std::jthread PrepareClipsInBackground() {
  return std::jthread([](std::stop_token stop) {
    for (const Entry& e : Entries()) {
      if (stop.stop_requested()) return;
      SynthesizeClip(e.name);
    }
  });
}
#endif

const std::vector<std::string>& ClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Entry& e : Entries()) n.push_back(e.name);
    return n;
  }();
  return names;
}

bool IsLoopClip(std::string_view name) {
  const Entry* e = Find(name);
  return e && e->loops;
}

std::shared_ptr<AudioClip> LoadClip(std::string_view name) {
  constexpr std::string_view kFolder = "Audio/";
  if (name.starts_with(kFolder)) name.remove_prefix(kFolder.size());
  return SynthesizeClip(name);
}

}  // namespace engine
