// Frame read-back and PNG writing.
#include "engine/render/Screenshot.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

namespace {
// Turns a rendered frame into a PNG file, with each refusal going through one helper that fills
// the optional error text and yields false. Taking a screenshot draws a new frame first, then
// shares the path that reads back, makes opaque and writes.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}
}  // namespace

bool SaveFrame(RenderSystem& renderer, const std::string& path, std::string* error) {
  if (renderer.backend().isNull()) return Fail(error, "screenshot: the null renderer draws no pictures");
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!renderer.ReadFrame(rgba, w, h)) return Fail(error, "screenshot: could not read the frame back");
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no meaningful alpha
  if (!WritePng(path, w, h, rgba)) return Fail(error, "screenshot: cannot write " + path);
  return true;
}

bool SaveScreenshot(World& world, const std::string& path, std::string* error) {
  auto* renderer = world.GetSystem<RenderSystem>();
  if (!renderer) return Fail(error, "screenshot: the world has no render system");
  // Read-back takes the frame drawn last, so the drawing has to come directly before it.
  renderer->RenderFrame();
  return SaveFrame(*renderer, path, error);
}

}  // namespace engine
