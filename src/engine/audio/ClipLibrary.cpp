// ClipLibrary: the table of names, recipes and lengths, the shared clips in front of it and the disk cache behind.
#include "engine/audio/ClipLibrary.h"

#include <functional>
#include <map>
#include <mutex>

#include "engine/audio/ClipCache.h"
#include "engine/audio/synth/ClipRecipes.h"
#include "engine/core/Log.h"
#include "engine/resources/MadeCache.h"

// A fingerprint of the recipes' sources, computed by the build: a cached clip made by other recipes is stale.
// Without it no clip is cached (a stale sound would be worse than a slow start).
#ifndef PARKWELL_CLIP_RECIPES
#define PARKWELL_CLIP_RECIPES 0
#endif

namespace engine {

namespace {

constexpr std::uint64_t kRecipes = PARKWELL_CLIP_RECIPES;

struct Entry {
  std::string name;
  std::function<synth::ClipBuffer()> make;
  // The length the recipe makes, known before it runs: a silent run plays clips for exactly as long as a device
  // would without making one. The library's test checks every length against its recipe.
  int channels;
  std::int64_t frames;
  bool loops = false;
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    using namespace synth;
    std::vector<Entry> e = {
        {"ButtonClick", ButtonClick, 1, 3360},        {"Parking", Parking, 1, 52800},
        {"LevelWin", LevelWin, 1, 134400},            {"CoinPickup", CoinPickup, 1, 24000},
        {"ScrollTick", ScrollTick, 1, 1680},          {"Purchase", Purchase, 1, 52800},
        {"PurchaseFailed", PurchaseFailed, 1, 26400}, {"EngineStart", EngineStart, 1, 79200},
        {"GlassBreaking", GlassBreaking, 1, 67200},   {"ThunderClap", ThunderClap, 1, 172800},
        {"Checkpoint", Checkpoint, 1, 36000},         {"Star", Star, 1, 43200},
        {"EngineLoop", EngineLoop, 1, 96000, true},   {"Transition", Transition, 1, 36000},
        {"Impact", Impact, 1, 31200},                 {"CameraFlash", CameraFlash, 1, 28800},
        {"GearSwitch", GearSwitch, 1, 14400},         {"ReverseBeep", ReverseBeep, 1, 48000, true},
        {"Moo", Moo, 1, 72000},
    };
    struct Numbered {
      const char* stem;
      std::function<ClipBuffer(int)> make;
      int channels;
      std::int64_t frames[3];
      bool loops;
    };
    const Numbered numbered[] = {
        {"Horn_", Horn, 1, {40360, 29280, 52800}, false},
        {"Win_", WinJingle, 1, {124800, 124800, 124800}, false},
        {"Fail_", FailJingle, 1, {134400, 134400, 134400}, false},
        {"Woosh_", Woosh, 1, {31200, 19200, 40800}, false},
        {"Alert_", Alert, 1, {43200, 31076, 37270}, false},
        {"Music_", Music, 2, {1536000, 1440000, 1152000}, true},
    };
    for (const Numbered& n : numbered) {
      for (int i = 1; i <= 3; ++i) {
        e.push_back({n.stem + std::to_string(i), [make = n.make, i] { return make(i); }, n.channels, n.frames[i - 1],
                     n.loops});
      }
    }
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

CachedClipKey KeyOf(const Entry& e) {
  // The name joins the fingerprint, so that no two clips share a key even if their recipes share a source.
  return {e.name, kRecipes ^ std::hash<std::string>{}(e.name), e.channels, e.frames};
}

bool Caching() { return kRecipes != 0 && !MadeCacheFolder().empty(); }

std::vector<AudioClip::Sample> Synthesize(const Entry& e) { return e.make().ToPcm16(); }

std::vector<AudioClip::Sample> Make(const Entry& e) {
  if (!Caching()) return Synthesize(e);
  const CachedClipKey key = KeyOf(e);
  if (auto cached = ReadCachedClip(ClipCacheFolder(), key)) return std::move(*cached);
  std::vector<AudioClip::Sample> samples = Synthesize(e);
  if (!WriteCachedClip(ClipCacheFolder(), key, samples)) {
    log::Warn("the sound '{}' cannot be kept in {}: it is made again at the next start", e.name,
              ClipCacheFolder().string());
  }
  return samples;
}

}  // namespace

std::filesystem::path ClipCacheFolder() {
  const std::filesystem::path& cache = MadeCacheFolder();
  return cache.empty() ? cache : cache / "sounds";
}

std::optional<CachedClipKey> CacheKeyOf(std::string_view name) {
  const Entry* entry = Find(name);
  if (!entry) return std::nullopt;
  return KeyOf(*entry);
}

std::vector<AudioClip::Sample> MakeClipSamples(std::string_view name) {
  const Entry* entry = Find(name);
  return entry ? Make(*entry) : std::vector<AudioClip::Sample>{};
}

std::shared_ptr<AudioClip> SynthesizeClip(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  const Entry* entry = Find(name);
  if (!entry) return nullptr;
  std::lock_guard lock(mutex);
  auto& clip = clips[entry->name];
  if (!clip) clip = std::make_shared<AudioClip>(entry->name, entry->channels, entry->frames, [entry] { return Make(*entry); });
  return clip;
}

#ifdef __cpp_lib_jthread
std::jthread PrepareClipsInBackground() {
  return std::jthread([](std::stop_token stop) {
    for (const Entry& e : Entries()) {
      if (stop.stop_requested()) return;
      const auto clip = SynthesizeClip(e.name);
      if (!Caching()) {
        clip->samples();
      } else if (!clip->made() && !CachedClipLooksCurrent(ClipCacheFolder(), KeyOf(e))) {
        // Only into the cache: the clip itself stays unmade until it is heard, and then reads this file.
        WriteCachedClip(ClipCacheFolder(), KeyOf(e), Synthesize(e));
      }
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
  // The prefix is optional and removed once: "Audio/Horn_2" and "Horn_2" both look up "Horn_2".
  if (name.starts_with(kFolder)) name.remove_prefix(kFolder.size());
  return SynthesizeClip(name);
}

}  // namespace engine
