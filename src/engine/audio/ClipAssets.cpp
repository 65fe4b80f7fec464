// Makes clips loadable as assets: a scene's "Audio/ButtonClick" comes from ClipLibrary, a sound file's path
// ("Audio/Files/bell.oga") from ClipFile.
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipFile.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/resources/AssetRegistry.h"

namespace engine {

namespace {

[[maybe_unused]] const bool registered = [] {
  AssetRegistry::RegisterKind<AudioClip>("audio clip", [](const AssetLoadRequest& request) -> std::shared_ptr<Asset> {
    if (IsClipFileName(request.name)) return LoadClipFile(request.assetsRoot / request.name, request.name);
    return LoadClip(request.name);
  });
  return true;
}();

}  // namespace

}  // namespace engine
