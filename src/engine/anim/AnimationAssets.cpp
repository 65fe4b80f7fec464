// The animation module's asset kinds: clips and controllers, both read from assets/Animations/. The folder is
// declared as holding clips; a controller file found there (it has "states") is checked as a controller, so the
// asset check covers both kinds.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLoader.h"
#include "engine/core/Reflection.h"
#include "engine/resources/AssetRegistry.h"

namespace engine {

namespace {

std::shared_ptr<Asset> LoadController(const AssetLoadRequest& request) {
  // Clips of a controller are loaded through a registry of their own: they are immutable, and the loader
  // cannot reach the world's registry.
  AssetRegistry clips(request.assetsRoot);
  return ParseAnimatorController(*request.file, clips);
}

const bool kRegistered = [] {
  AssetRegistry::RegisterKind<AnimationClip>("animation clip", [](const AssetLoadRequest& request) -> std::shared_ptr<Asset> {
    if (!request.file) return nullptr;
    if (request.file->Member("states")) return LoadController(request);
    return ParseAnimationClip(*request.file);
  });
  AssetRegistry::RegisterKind<AnimatorController>(
      "animator controller", [](const AssetLoadRequest& request) -> std::shared_ptr<Asset> {
        if (!request.file) return nullptr;
        if (!request.file->Member("states")) request.file->Error("an animator controller needs \"states\"");
        return LoadController(request);
      });
  AssetRegistry::RegisterFolder<AnimationClip>("Animations");
  return true;
}();

}  // namespace

}  // namespace engine
