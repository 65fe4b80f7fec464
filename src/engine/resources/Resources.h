// The resource loader of a world: templates by resource path ("Levels/EasyParking/Level_1" is
// assets/Levels/EasyParking/Level_1.json), parsed once and cached, and the world's named assets.
// A bad file never stops the game: the Try/Instantiate calls log the error, remember it for the
// interface to show, and return null.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LoadError.h"
#include "engine/core/System.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/Template.h"

namespace engine {

class Resources final : public System, public TemplateSource {
 public:
  explicit Resources(std::filesystem::path assetsRoot);

  const std::filesystem::path& root() const { return root_; }
  AssetRegistry& assets() { return assets_; }

  // Throws LoadError.
  std::shared_ptr<const Template> LoadTemplate(std::string_view resourcePath) override;
  std::shared_ptr<const Template> LoadScene(std::string_view sceneName);
  // Null on error (logged, and kept in errors()).
  std::shared_ptr<const Template> TryLoadTemplate(std::string_view resourcePath);
  bool Exists(std::string_view resourcePath) const;

  const std::vector<LoadError>& errors() const { return errors_; }
  void ClearErrors() { errors_.clear(); }
  void ReportError(const LoadError& e);
  // Forgets parsed templates (they are parsed again on next use) and drops unused assets.
  void ReleaseUnused();

 private:
  std::shared_ptr<const Template> LoadFile(const std::string& key, const std::string& displayName,
                                           const std::filesystem::path& file, bool isScene);
  std::filesystem::path root_;
  AssetRegistry assets_;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
  std::set<std::string, std::less<>> loading_;  // to refuse a template that nests itself
  std::vector<LoadError> errors_;
};

// The resource loader of the world, or null when the world has none.
Resources* ResourcesOf(World& world);

// Instantiates the template at `resourcePath`; null (and the error reported) when it cannot be loaded.
SceneObject* Instantiate(World& world, std::string_view resourcePath, const InstantiateOptions& options = {});
SceneObject* Instantiate(World& world, std::string_view resourcePath, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

}  // namespace engine
