// Template loading with caching, confinement to the assets folder and error reporting.
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

// Loads templates and scenes from JSON, keeps them in one cache and owns the asset registry, which
// shares its root folder. LoadTemplate and LoadScene check the cache and the path, then LoadFile
// parses; ParseTemplate is handed this object as the source for nested templates. LoadError passes
// through these calls, while TryLoadTemplate, and Instantiate on top of it, record the error and
// return null.
Resources::Resources(std::filesystem::path assetsRoot) : root_(assetsRoot), assets_(assetsRoot) {}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view resourcePath) {
  if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
  const std::string key(resourcePath);
  if (auto problem = ResourcePathProblem(resourcePath)) throw LoadError(key, "", *problem);
  return LoadFile(key, "assets/" + key + ".json", *ResourceFile(root_, resourcePath), false);
}

std::shared_ptr<const Template> Resources::LoadScene(std::string_view sceneName) {
  const std::string key = "scenes/" + std::string(sceneName);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (auto problem = ResourcePathProblem(key)) throw LoadError(key, "", *problem);
  return LoadFile(key, "assets/" + key + ".json", *ResourceFile(root_, key), true);
}

std::shared_ptr<const Template> Resources::LoadFile(const std::string& key, const std::string& displayName,
                                                    const std::filesystem::path& file, bool isScene) {
  if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) throw LoadError(displayName, "", "there is no such file");
  if (loading_.contains(key)) throw LoadError(displayName, "", "the template contains itself");
  loading_.insert(key);
  struct Unmark {
    std::set<std::string, std::less<>>& set;
    const std::string& key;
    ~Unmark() { set.erase(key); }
  } unmark{loading_, key};
  const nlohmann::json json = ParseJsonFile(displayName, file.string());
  const JsonReader reader(json, "", displayName);
  std::shared_ptr<const Template> parsed = ParseTemplate(reader, isScene, *this, assets_);
  cache_[key] = parsed;
  return parsed;
}

std::shared_ptr<const Template> Resources::TryLoadTemplate(std::string_view resourcePath) {
  try {
    return LoadTemplate(resourcePath);
  } catch (const LoadError& e) {
    ReportError(e);
    return nullptr;
  }
}

bool Resources::Exists(std::string_view resourcePath) const {
  auto file = ResourceFile(root_, resourcePath);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

void Resources::ReportError(const LoadError& e) {
  log::Error("{}", e.what());
  errors_.push_back(e);
}

void Resources::ReleaseUnused() {
  // Templates go first, so that an asset kept alive only by a cached template can be released in
  // the same call. Templates held elsewhere stay valid through their shared pointers.
  cache_.clear();
  assets_.ReleaseUnused();
}

Resources* ResourcesOf(World& world) { return world.GetSystem<Resources>(); }

SceneObject* Instantiate(World& world, std::string_view resourcePath, const InstantiateOptions& options) {
  Resources* resources = ResourcesOf(world);
  if (!resources) {
    log::Error("cannot instantiate '{}': the world has no resource loader", resourcePath);
    return nullptr;
  }
  auto t = resources->TryLoadTemplate(resourcePath);
  return t ? InstantiateTemplate(world, *t, options) : nullptr;
}

SceneObject* Instantiate(World& world, std::string_view resourcePath, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
  InstantiateOptions options;
  options.parent = parent;
  options.hasPose = true;
  options.position = position;
  options.rotation = rotation;
  return Instantiate(world, resourcePath, options);
}

}  // namespace engine
