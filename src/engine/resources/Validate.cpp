// The whole-assets check behind --validate-assets and the asset test.
#include "engine/resources/Validate.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/LoadError.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

ValidationReport ValidateAllAssets(Resources& resources) {
  ValidationReport report;
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  if (fs::is_directory(resources.root())) {
    for (const auto& entry : fs::recursive_directory_iterator(resources.root())) {
      // glTF models are checked too: a shipped one that no template names yet must still load.
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".json" || ext == ".gltf" || ext == ".glb")) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // A glTF model is named with its extension, everything else without.
    fs::path relative = fs::relative(file, resources.root());
    if (relative.extension() == ".json") relative.replace_extension();
    std::string name = relative.generic_string();
    ++report.filesChecked;
    try {
      if (name == "scenes/build.json" || name == "scenes/build") {
        ParseJsonFile("assets/" + name + ".json", file.string());
      } else if (name.rfind("scenes/", 0) == 0) {
        resources.LoadScene(name.substr(7));
      } else if (const std::type_index* kind = AssetRegistry::KindOfFolder(name)) {
        resources.assets().Load(*kind, name);
      } else {
        resources.LoadTemplate(name);
      }
    } catch (const LoadError& e) {
      report.problems.push_back(e.what());
    }
  }
  return report;
}

}  // namespace engine
