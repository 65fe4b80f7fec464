// ClipCache: a fixed header (what made the clip, its layout, a checksum) and then the samples as they lie in memory.
#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'W', 'C', 'L', 'I', 'P', '\r', '\n'};
// Changes with the layout of the file.
constexpr std::uint32_t kFormatVersion = 1;

struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t channels;
  std::uint64_t recipe;
  std::uint64_t frames;
  std::uint64_t checksum;
  std::uint32_t sampleRate;
  std::uint32_t sampleBytes;
};
static_assert(sizeof(Header) == 48);

// FNV-1a over 8-byte words (the tail byte by byte): fast enough to check megabytes at every start, and any damage
// to the samples changes it.
std::uint64_t Checksum(const std::vector<AudioClip::Sample>& samples) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
  const std::size_t size = samples.size() * sizeof(AudioClip::Sample);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * kPrime;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

Header HeaderFor(const CachedClipKey& key, std::uint64_t checksum) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormatVersion;
  h.channels = static_cast<std::uint32_t>(key.channels);
  h.recipe = key.recipe;
  h.frames = static_cast<std::uint64_t>(key.frames);
  h.checksum = checksum;
  h.sampleRate = static_cast<std::uint32_t>(key.sampleRate);
  h.sampleBytes = sizeof(AudioClip::Sample);
  return h;
}

}  // namespace

std::filesystem::path CachedClipPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".pcm16");
}

std::optional<std::vector<AudioClip::Sample>> ReadCachedClip(const std::filesystem::path& folder,
                                                             const CachedClipKey& key) {
  if (key.channels < 1 || key.frames < 0) return std::nullopt;
  std::ifstream in(CachedClipPath(folder, key.name), std::ios::binary);
  if (!in) return std::nullopt;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  const Header want = HeaderFor(key, h.checksum);
  if (std::memcmp(&h, &want, sizeof h) != 0) return std::nullopt;  // another recipe, layout or clip
  std::vector<AudioClip::Sample> samples(static_cast<std::size_t>(key.frames) * static_cast<std::size_t>(key.channels));
  const auto bytes = static_cast<std::streamsize>(samples.size() * sizeof(AudioClip::Sample));
  if (!in.read(reinterpret_cast<char*>(samples.data()), bytes)) return std::nullopt;  // cut short
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;             // more than it says
  if (Checksum(samples) != h.checksum) return std::nullopt;                         // damaged
  return samples;
}

bool WriteCachedClip(const std::filesystem::path& folder, const CachedClipKey& key,
                     const std::vector<AudioClip::Sample>& samples) {
  if (samples.size() != static_cast<std::size_t>(key.frames) * static_cast<std::size_t>(key.channels)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return false;
  // A name of its own for each writer (two runs, or two threads, may make one clip at once); the rename is atomic.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path final = CachedClipPath(folder, key.name);
  std::filesystem::path temporary = final;
  temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header h = HeaderFor(key, Checksum(samples));
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(AudioClip::Sample)));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, final, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace engine
