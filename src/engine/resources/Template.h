// A parsed object template: the tree of objects of one JSON file with nested templates expanded and every field
// already turned into a setter. Parsing checks everything (types, fields, references, assets), so instantiating
// a parsed template cannot fail on its data.
//
// File format (all keys optional except where said):
//   { "name": "Bay", "tag": "Parking", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "BoxCollider", "size": [4, 1, 6], "isTrigger": true } ],
//     "children": [ { ... }, { "template": "Props/Cone", "name": "Cone_1", "position": [...],
//                              "overrides": { "Light": { "LensFlare": { "brightness": 0.5 } } } } ] }
// References are object paths relative to the root of the file that writes them ("" is that root).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class World;
class Transform;
class AssetRegistry;
class JsonReader;

struct TemplateNode {
  struct BoundSetter {
    int scopeRoot;                 // the node that the setter's paths are relative to
    const TypeInfo* owner;         // the type that declares the field
    Setter set;
  };
  struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::vector<BoundSetter> setters;
  };
  int parent = -1;  // index into Template::nodes; nodes come parents first
  std::vector<int> children;
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentSpec> components;
};

class Template {
 public:
  // Scene-wide settings of a scene file (for example "renderSettings"), applied when the scene activates.
  std::vector<std::function<void(World&)>> sceneSetup;
  // Node 0 is the root. A scene's node 0 is a virtual root whose children are the scene's roots.
  std::vector<TemplateNode> nodes;
  std::string file;       // for messages
  bool isScene = false;

  // The node at `path` from `from` ("" or "." is `from` itself), or -1.
  int FindNode(int from, std::string_view path) const;
};

// A top-level section of scene files besides "objects", owned by the module that knows it. The compiler checks
// the section when the scene is loaded and returns what to do when the scene activates.
using SceneSectionCompiler = std::function<std::function<void(World&)>(const FieldReader&)>;
void RegisterSceneSection(std::string name, SceneSectionCompiler compiler);

// How a template is loaded when another one nests it.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  virtual std::shared_ptr<const Template> LoadTemplate(std::string_view resourcePath) = 0;
};

// Parses a template (or, with isScene, a scene's "objects" list) from JSON. Throws LoadError.
std::shared_ptr<Template> ParseTemplate(const JsonReader& root, bool isScene, TemplateSource& source,
                                        AssetRegistry& assets);

struct InstantiateOptions {
  Transform* parent = nullptr;
  bool hasPose = false;  // place the root here (world space) instead of at the template's own values
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// Creates the objects of a parsed template; Awake/OnEnable run inside the call, for the whole tree once it is
// complete. Returns the root (for a scene: the first root, with all roots created).
SceneObject* InstantiateTemplate(World& world, const Template& t, const InstantiateOptions& options = {});

}  // namespace engine
