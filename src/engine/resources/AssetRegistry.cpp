// Loading and caching of named assets.
#include "engine/resources/AssetRegistry.h"

#include "engine/core/LoadError.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

namespace {
// Finds, builds and caches assets by type and name. Two program-wide tables hold the
// registrations, one from type to loader and one from folder name to type, while each registry
// object has its own root folder and cache. Load looks in the cache, then picks the loader, checks
// the name, opens the JSON file if one exists and lets the loader build the asset.
struct Kind {
  std::string name;
  AssetRegistry::Loader loader;
};
// A local static is built on first use, so static initialisers in other modules can register in
// whatever order they run.
std::map<std::type_index, Kind>& kinds() {
  static std::map<std::type_index, Kind> k;
  return k;
}
}  // namespace

void AssetRegistry::RegisterKind(std::type_index type, std::string kindName, Loader loader) {
  kinds()[type] = Kind{std::move(kindName), std::move(loader)};
}

namespace {
std::map<std::string, std::type_index, std::less<>>& folders() {
  static std::map<std::string, std::type_index, std::less<>> f;
  return f;
}
}  // namespace

void AssetRegistry::RegisterFolder(std::string folder, std::type_index type) {
  folders().insert_or_assign(std::move(folder), type);
}

const std::type_index* AssetRegistry::KindOfFolder(std::string_view resourcePath) {
  // Any folder of the path counts, so "showcase/Materials/Asphalt" is a material as "Materials/Asphalt" is.
  std::size_t start = 0;
  // Only segments followed by a slash are tested, from the left: "showcase/Materials/Asphalt"
  // tries "showcase", then "Materials", and never "Asphalt".
  for (std::size_t slash = resourcePath.find('/'); slash != std::string_view::npos;
       start = slash + 1, slash = resourcePath.find('/', start)) {
    auto it = folders().find(resourcePath.substr(start, slash - start));
    if (it != folders().end()) return &it->second;
  }
  return nullptr;
}

const std::string* AssetRegistry::KindName(std::type_index type) {
  auto it = kinds().find(type);
  return it == kinds().end() ? nullptr : &it->second.name;
}

std::shared_ptr<Asset> AssetRegistry::Load(std::type_index type, std::string_view name) {
  const std::string key(name);
  if (auto it = cache_.find({type, key}); it != cache_.end()) return it->second;
  auto kind = kinds().find(type);
  if (kind == kinds().end()) throw LoadError(key, "", "no loader is registered for this kind of asset");
  if (auto problem = ResourcePathProblem(name)) throw LoadError(key, "", *problem);

  AssetLoadRequest request{key, root_, nullptr};
  nlohmann::json json;
  std::string display;
  std::unique_ptr<JsonReader> reader;
  const auto file = *ResourceFile(root_, name);
  if (std::error_code ec; std::filesystem::exists(file, ec)) {
    display = "assets/" + key + ".json";
    json = ParseJsonFile(display, file.string());
    reader = std::make_unique<JsonReader>(json, "", display);
    request.file = reader.get();
  }
  std::shared_ptr<Asset> asset = kind->second.loader(request);
  if (!asset) throw LoadError(key, "", "there is no " + kind->second.name + " of this name");
  asset->SetAssetName(key);
  cache_[{type, key}] = asset;
  return asset;
}

std::size_t AssetRegistry::ReleaseUnused() {
  std::size_t released = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of one means that the cache holds the last reference.
    if (it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

}  // namespace engine
