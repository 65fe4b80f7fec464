// The showcase parking lot (assets/scenes/Showcase.json): the scene render tests and the render benchmark draw.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class World;

// Loads the showcase into `world`, adding a resource loader and scene manager for `assetsRoot` when the world has
// none. False, with the load error in `error`, when the scene files are broken.
bool LoadShowcase(World& world, const std::filesystem::path& assetsRoot, std::string* error = nullptr);

}  // namespace engine
