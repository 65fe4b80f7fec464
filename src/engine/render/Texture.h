// Textures: RGBA8 pixels made by our code or read from PNG, and render targets that a camera draws into.
#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear, Mipmapped };

class Texture : public Asset {
 public:
  // A texture with pixels (RGBA8, rows from the top).
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  // A render target: no pixels on the CPU; the backend gives it colour and depth storage.
  static std::shared_ptr<Texture> RenderTarget(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool isRenderTarget() const { return renderTarget_; }

  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Mipmapped;
  std::string name;

  std::uint32_t id() const { return id_; }
  std::uint32_t version() const { return version_; }
  // Replaces the pixels; the backend uploads them again.
  void SetPixels(std::vector<std::uint8_t> rgba);
  ~Texture() override;
  // Ids of textures destroyed since the last call, so a backend can free their GPU copies.
  static std::vector<std::uint32_t> TakeDestroyedIds();

 private:
  Texture() = default;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool renderTarget_ = false;
  std::uint32_t id_ = 0;
  std::uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

struct TextureLoadResult {
  TexturePtr texture;  // null on failure
  std::string error;   // what went wrong, naming the file
};

// Reads a PNG (or any format stb_image knows). A missing or broken file is an error, never a crash.
TextureLoadResult LoadTextureFile(const std::string& path);
TextureLoadResult LoadTextureMemory(const std::uint8_t* data, std::size_t size, const std::string& name);

// Writes RGBA8 pixels (rows from the top) to a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
