// The fuzzers' assets overlay and temporary folders.
#include "FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "support/Harness.h"

namespace fuzzing {

TempFolder::TempFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

OverlayAssets::OverlayAssets() : folder_("parkwell-fuzz-assets") {
  const std::filesystem::path shipped = testing_support::AssetsDir();
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    if (entry.path().filename() == "scenes") continue;
    std::filesystem::create_directory_symlink(entry.path(), root() / entry.path().filename());
  }
  std::filesystem::create_directories(root() / "scenes");
  for (const auto& entry : std::filesystem::directory_iterator(shipped / "scenes")) {
    std::filesystem::create_symlink(entry.path(), root() / "scenes" / entry.path().filename());
  }
  std::filesystem::create_directories(root() / "Fuzz");
}

void OverlayAssets::Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
  std::ofstream out(root() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const OverlayAssets& Overlay() {
  static const OverlayAssets overlay;
  return overlay;
}

}  // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetEnabled(false);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  fuzzing::Overlay();
  return 0;
}
