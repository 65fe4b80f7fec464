// MadeCache: a fixed header (what made the file, its length, a checksum) and then the contents as they lie in memory.
#include "engine/resources/MadeCache.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'W', 'M', 'A', 'D', 'E', '\r', '\n'};
// Changes with the layout of the file.
constexpr std::uint32_t kFormatVersion = 1;

struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t elementBytes;
  std::uint64_t key;
  std::uint64_t count;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// FNV-1a over 8-byte words (the tail byte by byte): fast enough to check megabytes at every start, and any damage
// to the contents changes it.
std::uint64_t Checksum(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * kPrime;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

Header HeaderFor(std::uint64_t key, std::size_t elementBytes, std::size_t count, std::uint64_t checksum) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormatVersion;
  h.elementBytes = static_cast<std::uint32_t>(elementBytes);
  h.key = key;
  h.count = count;
  h.checksum = checksum;
  return h;
}

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

// The header of `file` when it is the one `key` and the length ask for (the checksum is not checked here).
std::optional<Header> ReadHeader(std::ifstream& in, std::uint64_t key, std::size_t elementBytes, std::size_t count) {
  if (!in) return std::nullopt;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  const Header want = HeaderFor(key, elementBytes, count, h.checksum);
  if (std::memcmp(&h, &want, sizeof h) != 0) return std::nullopt;  // made by other code, or of another length
  return h;
}

}  // namespace

void SetMadeCacheFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& MadeCacheFolder() { return Folder(); }

bool MadeFileLooksCurrent(const std::filesystem::path& file, std::uint64_t key, std::size_t elementBytes,
                          std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  if (!ReadHeader(in, key, elementBytes, count)) return false;
  std::error_code ec;
  return std::filesystem::file_size(file, ec) == sizeof(Header) + elementBytes * count && !ec;
}

bool ReadMadeFile(const std::filesystem::path& file, std::uint64_t key, std::size_t elementBytes, std::size_t count,
                  void* out) {
  std::ifstream in(file, std::ios::binary);
  const std::optional<Header> h = ReadHeader(in, key, elementBytes, count);
  if (!h) return false;
  const std::size_t size = elementBytes * count;
  auto* bytes = static_cast<std::uint8_t*>(out);
  if (!in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size))) return false;  // cut short
  if (in.peek() != std::char_traits<char>::eof()) return false;                                     // more than it says
  return Checksum(bytes, size) == h->checksum;                                                      // else damaged
}

bool WriteMadeFile(const std::filesystem::path& file, std::uint64_t key, std::size_t elementBytes, std::size_t count,
                   const void* data) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return false;
  // A name of its own for each writer (two runs, or two threads, may make one thing at once); the rename is atomic.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const std::size_t size = elementBytes * count;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header h = HeaderFor(key, elementBytes, count, Checksum(bytes, size));
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace engine
