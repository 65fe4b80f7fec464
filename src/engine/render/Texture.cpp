// Texture storage and image files through stb_image and stb_image_write.
#include "engine/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cassert>
#include <filesystem>
#include <fstream>
#include <utility>

namespace engine {

namespace {
// Holds RGBA8 textures in memory and moves them to and from image files through stb. Both loaders
// meet in one function that turns a decoded buffer into a texture or an error text. Each texture
// takes a fresh id when made, and its destructor queues that id in a list shared by all textures,
// which a backend empties to drop its own copies.
std::uint32_t NextTextureId() {
  static std::uint32_t next = 1;
  return next++;
}

// Never freed: meshes and textures held by other statics die during exit, after any static here would.
std::vector<std::uint32_t>& DestroyedIds() {
  static auto* ids = new std::vector<std::uint32_t>();
  return *ids;
}

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbFree>;

TextureLoadResult FromStb(StbPixels pixels, int w, int h, const std::string& name) {
  if (!pixels) return {nullptr, name + ": cannot read the image (" + stbi_failure_reason() + ")"};
  // Casting w first makes the whole product std::size_t, so large images do not overflow int. A 2
  // by 2 image copies 16 bytes.
  std::vector<std::uint8_t> rgba(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
  auto texture = std::make_shared<Texture>(w, h, std::move(rgba));
  texture->name = name;
  return {texture, {}};
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(NextTextureId()) {
  assert(pixels_.size() == static_cast<std::size_t>(width) * height * 4);
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
  // The default constructor is private, out of reach of std::make_shared. It leaves the id at 0,
  // hence the explicit id below.
  auto t = std::shared_ptr<Texture>(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->renderTarget_ = true;
  t->id_ = NextTextureId();
  t->wrap = TextureWrap::Clamp;
  t->filter = TextureFilter::Linear;
  return t;
}

Texture::~Texture() { DestroyedIds().push_back(id_); }

// Swaps in an empty list, so each id is handed out once and a second caller sees only later
// deaths.
std::vector<std::uint32_t> Texture::TakeDestroyedIds() { return std::exchange(DestroyedIds(), {}); }

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  assert(rgba.size() == static_cast<std::size_t>(width_) * height_ * 4);
  pixels_ = std::move(rgba);
  // The id stays the same, so the version is what tells an uploaded copy that it is stale.
  ++version_;
}

TextureLoadResult LoadTextureFile(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver four channels whatever the file stores, which the size computed
  // from w and h relies on.
  StbPixels pixels(stbi_load(path.c_str(), &w, &h, &channels, 4));
  return FromStb(std::move(pixels), w, h, path);
}

TextureLoadResult LoadTextureMemory(const std::uint8_t* data, std::size_t size, const std::string& name) {
  int w = 0, h = 0, channels = 0;
  StbPixels pixels(stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4));
  return FromStb(std::move(pixels), w, h, name);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  // Encoded in memory and written with every step checked: stb's own file writer reports success on a full disk
  // and leaves an empty file behind.
  std::vector<char> png;
  const auto collect = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<char>*>(context);
    bytes->insert(bytes->end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
  };
  if (stbi_write_png_to_func(collect, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty()) {
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (out.fail()) {
    // No half picture left behind (only ever a plain file of ours: never a device or anything else).
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

}  // namespace engine
