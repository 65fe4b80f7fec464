// Every clip the game plays, synthesized by our own code on first use and cached: the game ships no sound files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clip with this name ("ButtonClick", "Horn_2", "Music_1", ...), made on first use and shared after;
// null for a name that is not in ClipNames(). Safe to call from any thread, so music can be made ahead of time.
std::shared_ptr<AudioClip> SynthesizeClip(std::string_view name);

#ifdef __cpp_lib_jthread
// Makes every clip not made yet on a thread of its own, so that the first use of a music loop does not stall a
// frame (a loop takes about half a second). Destroying the returned thread stops it after the clip in hand.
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
