// Named assets by kind. Each module registers a loader for the kinds it owns (materials, meshes, sprites,
// clips, fonts); a loader may read assets/<name>.json or build the asset in code. Loaded assets are cached, so
// every user of "Materials/Asphalt" shares one material.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Asset.h"

namespace engine {

class FieldReader;

struct AssetLoadRequest {
  std::string name;                 // as written, e.g. "Materials/Asphalt"
  std::filesystem::path assetsRoot;
  // The asset's JSON file, when it has one (assets/<name>.json); null otherwise.
  const FieldReader* file = nullptr;
};

class AssetRegistry {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const AssetLoadRequest&)>;

  // Kinds are registered once per program by the module that owns them (from a static initialiser).
  template <class T>
  static void RegisterKind(std::string kindName, Loader loader) {
    RegisterKind(std::type_index(typeid(T)), std::move(kindName), std::move(loader));
  }
  static void RegisterKind(std::type_index type, std::string kindName, Loader loader);
  static const std::string* KindName(std::type_index type);
  // Declares that the JSON files in folders of this name (assets/<folder>/, or deeper, as showcase/<folder>/)
  // are assets of this kind, not templates (for checking every shipped file).
  template <class T>
  static void RegisterFolder(std::string folder) {
    RegisterFolder(std::move(folder), std::type_index(typeid(T)));
  }
  static void RegisterFolder(std::string folder, std::type_index type);
  // The kind whose folder holds `resourcePath`, if any.
  static const std::type_index* KindOfFolder(std::string_view resourcePath);

  explicit AssetRegistry(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

  // Throws LoadError when the name is invalid, the kind has no loader or the loader fails.
  std::shared_ptr<Asset> Load(std::type_index type, std::string_view name);
  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), name));
  }
  // Drops assets nobody else holds (the "collect garbage" service).
  std::size_t ReleaseUnused();

 private:
  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace engine
