// Screenshots: the picture of a frame as a PNG file.
#pragma once

#include <string>

namespace engine {

class RenderSystem;
class World;

// Writes the frame drawn last (call it after the frame rendered and before the window swaps). False, with the
// reason in `error`, when there is no picture (null backend) or the file cannot be written.
bool SaveFrame(RenderSystem& renderer, const std::string& path, std::string* error = nullptr);

// Renders the world's cameras and overlays once more, now, and writes that picture: the one call a command line
// `--screenshot FILE --frames N` needs after its N frames.
bool SaveScreenshot(World& world, const std::string& path, std::string* error = nullptr);

}  // namespace engine
