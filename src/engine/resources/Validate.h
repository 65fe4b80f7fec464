// Checks every shipped data file: scenes, templates and asset files, reporting each problem with its place.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Resources;

struct ValidationReport {
  int filesChecked = 0;
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

ValidationReport ValidateAllAssets(Resources& resources);

}  // namespace engine
