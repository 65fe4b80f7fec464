// Every clip the game plays, synthesized by our own code: the game ships no sound files. A clip is known by name
// at once and made when first heard, from the clip cache on disk when it holds a sound copy made by the same
// recipe, else by the synthesizer (which then fills the cache).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"

namespace engine {

// The clip with this name ("ButtonClick", "Horn_2", "Music_1", ...), shared by every caller; its length is known
// at once, its samples are made on first use. Null for a name that is not in ClipNames(). Safe from any thread.
std::shared_ptr<AudioClip> SynthesizeClip(std::string_view name);

// Made clips are kept in the "sounds" folder of the made-thing cache (engine/resources/MadeCache.h), when it has one.
std::filesystem::path ClipCacheFolder();

// What the named clip's cached file must match (its recipe's fingerprint among it); empty for an unknown name.
std::optional<CachedClipKey> CacheKeyOf(std::string_view name);

// The samples of the named clip as its first use makes them: from the cache when it holds a sound copy, else
// synthesized and written to the cache. Empty for an unknown name. Each call makes them afresh.
std::vector<AudioClip::Sample> MakeClipSamples(std::string_view name);

#ifdef __cpp_lib_jthread
// On a thread of its own, fills the clip cache with every clip it lacks, so that a later first use (a music loop
// takes about half a second to synthesize) only reads a file. Without a cache folder it makes every clip in
// memory instead. Destroying the returned thread stops it after the clip in hand.
// (The browser build has no threads, nor jthread: there each clip is made on first use.)
std::jthread PrepareClipsInBackground();
#endif

// All the names SynthesizeClip knows, in a stable order.
const std::vector<std::string>& ClipNames();

// Clips meant to be played looping (the engine, the reverse beeper, the music); they join seamlessly.
bool IsLoopClip(std::string_view name);

// The asset loader's entry: a clip by asset path ("Audio/ButtonClick") or bare name; null when unknown.
std::shared_ptr<AudioClip> LoadClip(std::string_view name);

}  // namespace engine
