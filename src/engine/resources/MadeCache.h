// Things the game makes at run time (its sounds, the UI's sprite atlas) kept on disk between runs, so that a start
// reads them instead of making them again. A file says what made it (a fingerprint of the maker's code and of
// everything the result depends on), how long it is and a checksum of its contents: one made by other code, cut
// short, longer than it says or damaged is never used, only made again and replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The folder all made things are kept in (in subfolders by kind); empty, the default, keeps nothing. Set it
// before the first thing is made.
void SetMadeCacheFolder(std::filesystem::path folder);
const std::filesystem::path& MadeCacheFolder();

// Reads `file` into `out` (room for `count` elements of `elementBytes`) when it holds exactly that much made under
// `key`; false otherwise, with `out` in any state.
bool ReadMadeFile(const std::filesystem::path& file, std::uint64_t key, std::size_t elementBytes, std::size_t count,
                  void* out);
// Whether `file` is of the right kind and length for `key`, from its header and size alone: cheap enough to ask
// of every file at every start, and only reading it says that its contents are sound.
bool MadeFileLooksCurrent(const std::filesystem::path& file, std::uint64_t key, std::size_t elementBytes,
                          std::size_t count);
// Writes `file` (making its folder), replacing any older one in one step so that a reader (another run of the
// game) never sees half a file. False when it cannot be written: the thing then is simply not kept.
bool WriteMadeFile(const std::filesystem::path& file, std::uint64_t key, std::size_t elementBytes, std::size_t count,
                   const void* data);

template <class T>
std::optional<std::vector<T>> ReadMade(const std::filesystem::path& file, std::uint64_t key, std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::vector<T> items(count);
  if (!ReadMadeFile(file, key, sizeof(T), count, items.data())) return std::nullopt;
  return items;
}

template <class T>
bool WriteMade(const std::filesystem::path& file, std::uint64_t key, const std::vector<T>& items) {
  static_assert(std::is_trivially_copyable_v<T>);
  return WriteMadeFile(file, key, sizeof(T), items.size(), items.data());
}

// Mixes a value into a key, so that a key names everything a made thing depends on.
constexpr std::uint64_t MixKey(std::uint64_t key, std::uint64_t value) {
  key ^= value + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
  return key * 0xff51afd7ed558ccdull;
}

}  // namespace engine
