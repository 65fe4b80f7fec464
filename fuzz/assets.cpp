// Fuzzes the loaders of named assets: the input is read as a model, a material, a texture, an animation clip and an
// animator controller file, as the picture of a sprite and as a glTF model (.glb, or .gltf when it lacks the binary
// header). A bad file must be a load error, nothing worse.
#include <cstddef>
#include <cstdint>
#include <typeindex>

#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/LoadError.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/ui/Sprite.h"

namespace {

void TryLoad(engine::AssetRegistry& registry, std::type_index kind, const char* name) {
  try {
    registry.Load(kind, name);
  } catch (const engine::LoadError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Overlay().Write("Fuzz/Input.json", data, size);
  fuzzing::Overlay().Write("Fuzz/Picture.png", data, size);
  fuzzing::Overlay().Write("Fuzz/Input.glb", data, size);
  // A fresh registry each time: the loaders cache by name.
  engine::AssetRegistry registry(fuzzing::Overlay().root());
  for (std::type_index kind : {std::type_index(typeid(engine::Mesh)), std::type_index(typeid(engine::Material)),
                               std::type_index(typeid(engine::Texture)), std::type_index(typeid(engine::AnimationClip)),
                               std::type_index(typeid(engine::AnimatorController))}) {
    TryLoad(registry, kind, "Fuzz/Input");
  }
  TryLoad(registry, typeid(engine::Sprite), "Fuzz/Picture");
  TryLoad(registry, typeid(engine::Mesh), "Fuzz/Input.glb");
  return 0;
}
