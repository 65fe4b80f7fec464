// Makes synthesized clips loadable as assets: a scene's "Audio/ButtonClick" comes from ClipLibrary.
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/resources/AssetRegistry.h"

namespace engine {

namespace {

[[maybe_unused]] const bool registered = [] {
  AssetRegistry::RegisterKind<AudioClip>("audio clip", [](const AssetLoadRequest& request) -> std::shared_ptr<Asset> {
    return LoadClip(request.name);
  });
  return true;
}();

}  // namespace

}  // namespace engine
