// Synthesized clips kept on disk as 16-bit PCM (made-thing files, engine/resources/MadeCache.h), so that a start
// does not make them again. A file says which recipe made it, its layout and a checksum of its samples: one made
// by another recipe, cut short or damaged is never used, only made again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a cached clip must match to be used.
struct CachedClipKey {
  std::string name;        // the clip's name, also its file's name
  std::uint64_t recipe;    // a fingerprint of the code that makes it
  int channels;
  std::int64_t frames;
  int sampleRate = AudioClip::kSampleRate;
};

std::filesystem::path CachedClipPath(const std::filesystem::path& folder, const std::string& name);

// The samples of the clip's file when it exists and matches the key in every respect; nothing otherwise.
std::optional<std::vector<AudioClip::Sample>> ReadCachedClip(const std::filesystem::path& folder,
                                                             const CachedClipKey& key);

// Whether the clip's file is there with the right header and length (its samples are not read).
bool CachedClipLooksCurrent(const std::filesystem::path& folder, const CachedClipKey& key);

// Writes the clip's file (making the folder), replacing any older one in one step. False when it cannot be
// written, or when the samples are not as long as the key says; the clip then simply is not kept.
bool WriteCachedClip(const std::filesystem::path& folder, const CachedClipKey& key,
                     const std::vector<AudioClip::Sample>& samples);

}  // namespace engine
