// The first look at a glTF file, before tinygltf reads it: its JSON (a .glb's first chunk, whose header is checked
// here too) parsed, refused when nested deeper than any model needs (tinygltf turns "extras" into values by
// recursion), when it needs an extension the game does not read, or when a member has a value of the wrong kind
// for glTF (tinygltf passes over those).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Throws LoadError naming `display` and the JSON pointer of the first problem.
void CheckGltfJson(std::span<const std::uint8_t> bytes, bool binary, const std::string& display);

}  // namespace engine
