// The whole-assets check behind --validate-assets and the asset test.
#include "engine/resources/Validate.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/LoadError.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

// Loads each .json file under the asset root with the loader its folder calls for, and collects
// LoadError messages so that one bad file does not hide the next. A root that is not a directory
// gives a report with no files and no problems.
ValidationReport ValidateAllAssets(Resources& resources) {
  ValidationReport report;
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  if (fs::is_directory(resources.root())) {
    for (const auto& entry : fs::recursive_directory_iterator(resources.root())) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order; sorting keeps the report the same between runs.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // For example, scenes/menu.json under the root becomes "scenes/menu", and the scene loader
    // then gets "menu".
    std::string name = fs::relative(file, resources.root()).replace_extension().generic_string();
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
