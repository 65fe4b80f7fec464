// What the fuzzers share: a private assets folder that holds the shipped assets (linked, never written) and the
// fuzzer's own input, so an input may name any shipped template, model or material as a real file would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzing {

// A private temporary folder, removed with everything in it at the end (links are removed, not followed).
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every shipped folder is a link; "scenes" is a folder of the overlay's own with a link per shipped scene, so a
// fuzzed scene sits beside the real ones; "Fuzz" is empty.
class OverlayAssets {
 public:
  OverlayAssets();
  const std::filesystem::path& root() const { return folder_.path(); }
  // Writes assets/<relative>; `relative` is in "Fuzz/" or is "scenes/Fuzz.json", never a shipped file.
  void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;

 private:
  TempFolder folder_;
};

// The process's one overlay, made at first use.
const OverlayAssets& Overlay();

// Every harness's LLVMFuzzerInitialize (defined here) quiets the engine's log, picks SDL's drivers for a run
// without a display or sound card, and makes the overlay before the first input.

}  // namespace fuzzing
