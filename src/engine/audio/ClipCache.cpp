// ClipCache: a clip's file is a made-thing file whose key names the recipe and the clip's layout.
#include "engine/audio/ClipCache.h"

#include "engine/resources/MadeCache.h"

namespace engine {

namespace {

std::uint64_t KeyBits(const CachedClipKey& key) {
  std::uint64_t bits = MixKey(key.recipe, static_cast<std::uint64_t>(key.channels));
  bits = MixKey(bits, static_cast<std::uint64_t>(key.frames));
  return MixKey(bits, static_cast<std::uint64_t>(key.sampleRate));
}

std::size_t SampleCount(const CachedClipKey& key) {
  return static_cast<std::size_t>(key.frames) * static_cast<std::size_t>(key.channels);
}

}  // namespace

std::filesystem::path CachedClipPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".pcm16");
}

std::optional<std::vector<AudioClip::Sample>> ReadCachedClip(const std::filesystem::path& folder,
                                                             const CachedClipKey& key) {
  if (key.channels < 1 || key.frames < 0) return std::nullopt;
  return ReadMade<AudioClip::Sample>(CachedClipPath(folder, key.name), KeyBits(key), SampleCount(key));
}

bool CachedClipLooksCurrent(const std::filesystem::path& folder, const CachedClipKey& key) {
  if (key.channels < 1 || key.frames < 0) return false;
  return MadeFileLooksCurrent(CachedClipPath(folder, key.name), KeyBits(key), sizeof(AudioClip::Sample),
                              SampleCount(key));
}

bool WriteCachedClip(const std::filesystem::path& folder, const CachedClipKey& key,
                     const std::vector<AudioClip::Sample>& samples) {
  if (key.channels < 1 || key.frames < 0 || samples.size() != SampleCount(key)) return false;
  return WriteMade(CachedClipPath(folder, key.name), KeyBits(key), samples);
}

}  // namespace engine
