// Showcase loading through the ordinary scene path.
#include "engine/render/Showcase.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"

namespace engine {

// Finds or creates the loader and the scene manager, in that order because the manager is
// constructed from the loader, then loads the scene by name. An existing loader is kept, and
// assetsRoot then has no effect.
bool LoadShowcase(World& world, const std::filesystem::path& assetsRoot, std::string* error) {
  Resources* resources = ResourcesOf(world);
  if (!resources) resources = world.AddSystem(std::make_unique<Resources>(assetsRoot), -100);
  SceneManager* scenes = SceneManagerOf(world);
  if (!scenes) scenes = world.AddSystem(std::make_unique<SceneManager>(world, *resources), -90);
  // Cleared first so that the last error picked up below belongs to this load.
  resources->ClearErrors();
  if (scenes->LoadSceneNow("Showcase")) return true;
  if (error) *error = resources->errors().empty() ? "showcase: cannot load" : resources->errors().back().what();
  return false;
}

}  // namespace engine
