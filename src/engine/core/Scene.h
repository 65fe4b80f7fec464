// A loaded scene: a name, its place in the build list, and the roots that belong to it. Objects marked to
// survive scene loads move to the world's persistent scene.
#pragma once

#include <string>

namespace engine {

struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool isLoaded = true;
  bool persistent = false;
};

}  // namespace engine
