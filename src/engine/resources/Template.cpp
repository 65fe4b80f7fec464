// Template parsing (two passes: the tree, then the fields, so references may point forward) and instantiation.
#include "engine/resources/Template.h"

#include <map>
#include <set>

#include "engine/core/LoadError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonReader.h"

namespace engine {

// Turns one JSON file into a flat list of nodes, and later builds live objects from that list.
// ParseTemplate has Parser lay out the tree and queue the component fields and overrides, then
// compiles the queues into setters. InstantiateTemplate creates the objects in node order and then
// runs those setters. Both halves look up references with FindNode from a scope node, taking the
// first child whose name matches at each step. Nodes refer to each other by index, so a nested
// template can be copied in by adding an offset.
int Template::FindNode(int from, std::string_view path) const {
  int current = from;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    int next = -1;
    for (int c : nodes[current].children) {
      if (nodes[c].name == name) {
        next = c;
        break;
      }
    }
    if (next < 0) return -1;
    current = next;
  }
  return current;
}

namespace {

const std::set<std::string, std::less<>> kNodeKeys = {"name",   "tag",      "layer",    "active",
                                                      "position", "rotation", "scale",  "components",
                                                      "children", "template", "overrides"};

// One component instance made once per type, to test what a reference's target component is.
const Component* Probe(const TypeInfo& type) {
  static std::map<const TypeInfo*, std::unique_ptr<Component>> probes;
  auto it = probes.find(&type);
  // A type without a create function is cached as null, and CheckReference passes over it.
  if (it == probes.end()) it = probes.emplace(&type, type.create ? type.create() : nullptr).first;
  return it->second.get();
}

// Holds the state of one parse. Pass 1 keeps growing t_.nodes, which can move the nodes in memory,
// so the queues store node and component indices, not pointers.
class Parser {
 public:
  Parser(Template& t, TemplateSource& source, AssetRegistry& assets) : t_(t), source_(source), assets_(assets) {}

  struct PendingFields {
    int node;
    std::size_t component;
    // The node that reference paths in these fields start from, which for a scene is the virtual
    // root.
    int scopeRoot;
    JsonReader reader;  // the component object; "type" is skipped
  };
  // The two nodes have different uses: the keys of the overrides object are paths from
  // instanceRoot, while references inside the field values start from scopeRoot, in the file that
  // wrote the override.
  struct PendingOverride {
    int instanceRoot;
    int scopeRoot;
    JsonReader reader;  // the "overrides" object
  };

  // The parent must already be in the list; -1 adds a root that no other node links to.
  int AddNode(int parent) {
    const int index = static_cast<int>(t_.nodes.size());
    t_.nodes.emplace_back();
    t_.nodes[index].parent = parent;
    if (parent >= 0) t_.nodes[parent].children.push_back(index);
    return index;
  }

  // Pass 1: the tree.
  int BuildNode(const JsonReader& r, int parent, int scopeRoot) {
    if (!r.Is(FieldReader::Kind::Object)) r.Fail("an object");
    for (const std::string& key : r.Keys()) {
      // A misspelt key stops the load here instead of being silently ignored.
      if (!kNodeKeys.contains(key)) {
        r.Member(key)->Error("unknown key '" + key +
                             "' (an object has name, tag, layer, active, position, rotation, scale, components, "
                             "children, template, overrides)");
      }
    }
    int index;
    if (auto nested = r.Member("template")) {
      // The copied root of the nested template becomes this node; no wrapper object is put around
      // it. Components and children written beside "template" are added to that root after its
      // own.
      index = Expand(*nested, parent);
      if (auto overrides = r.Member("overrides")) {
        // Queued because the override values may refer to objects that come later in the outer
        // file.
        pendingOverrides_.push_back({index, scopeRoot, r.Child("overrides")});
        (void)overrides;
      }
    } else {
      if (r.Member("overrides")) r.Member("overrides")->Error("\"overrides\" applies only to a nested template");
      index = AddNode(parent);
      // A template file starts with scopeRoot -1, so its plain root, index 0, becomes the scope
      // for everything below it. A scene passes 0 from the start, so its roots all share the
      // virtual root as scope.
      if (scopeRoot < 0) scopeRoot = index;
    }
    // Must follow Expand, so that a name or position written beside "template" replaces the nested
    // root's value.
    ReadObjectValues(r, t_.nodes[index]);
    if (auto components = r.Member("components")) {
      if (!components->Is(FieldReader::Kind::Array)) components->Fail("an array of components");
      const JsonReader list = r.Child("components");
      for (std::size_t i = 0; i < list.size(); ++i) AddComponent(list.Element(i), index, scopeRoot);
    }
    if (auto children = r.Member("children")) {
      if (!children->Is(FieldReader::Kind::Array)) children->Fail("an array of objects");
      const JsonReader list = r.Child("children");
      // A node is added before its children, so a parent's index is lower than theirs;
      // InstantiateTemplate depends on this.
      for (std::size_t i = 0; i < list.size(); ++i) BuildNode(list.Element(i), index, scopeRoot);
    }
    return index;
  }

  // Pass 2: fields and overrides, now that every object exists.
  void CompileAll() {
    for (auto& p : pending_) CompileFields(p.node, p.component, p.scopeRoot, p.reader);
    // Overrides come last so that their setters are appended after the setters already on the
    // component and run after them.
    for (auto& o : pendingOverrides_) ApplyOverrides(o);
  }

  int& rootScope() { return rootScope_; }

 private:
  // Gives a field's compile function access to assets and reference checks. Problems are reported
  // through the field's own reader, so the message carries the place in the file.
  class Context final : public CompileContext {
   public:
    Context(Parser& p, int scopeRoot) : p_(p), scope_(scopeRoot) {}
    std::shared_ptr<Asset> LoadAsset(std::type_index kind, std::string_view name, const FieldReader& at) override {
      try {
        // A LoadError from the asset is caught and raised again at the field that named it.
        return p_.assets_.Load(kind, name);
      } catch (const LoadError& e) {
        at.Error("cannot load the asset '" + std::string(name) + "': " + e.what());
      }
    }
    void CheckReference(std::string_view path, const RefRequirement& need, const FieldReader& at) override {
      const int node = p_.t_.FindNode(scope_, path);
      if (node < 0) at.Error("no object at the path '" + std::string(path) + "'");
      // Without an accepts test, the reference only needs the object to exist.
      if (!need.accepts) return;
      for (const auto& entry : p_.t_.nodes[node].components) {
        // No live components exist while parsing, so the test runs on the probe instance of each
        // listed type, and one match is enough.
        const Component* probe = Probe(*entry.type);
        if (probe && need.accepts(*probe)) return;
      }
      at.Error("the object at '" + std::string(path) + "' has no " + need.typeName + " component");
    }

   private:
    Parser& p_;
    int scope_;
  };

  // Appends a copy of the nested template's nodes and shifts their indices. With 5 nodes already
  // present, nested node 2 becomes 7 and its child link to 3 becomes 8. Returns the index of the
  // copied root.
  int Expand(const FieldReader& pathReader, int parent) {
    const std::string path = detail::ReadString(pathReader);
    std::shared_ptr<const Template> nested;
    try {
      nested = source_.LoadTemplate(path);
    } catch (const LoadError& e) {
      pathReader.Error("cannot load the template '" + path + "': " + e.what());
    }
    // A scene's node 0 stands for no object, so it could not serve as the root of an instance.
    if (nested->isScene) pathReader.Error("'" + path + "' is a scene, not a template");
    const int offset = static_cast<int>(t_.nodes.size());
    for (const TemplateNode& n : nested->nodes) {
      TemplateNode copy = n;
      // Only the nested root has parent -1; it is attached to the outer parent, whose index needs
      // no shift.
      copy.parent = n.parent < 0 ? parent : n.parent + offset;
      for (int& c : copy.children) c += offset;
      for (auto& entry : copy.components) {
        // The nested file's setters keep resolving paths from its own root, which has moved by the
        // same offset.
        for (auto& s : entry.setters) s.scopeRoot += offset;
      }
      t_.nodes.push_back(std::move(copy));
    }
    if (parent >= 0) t_.nodes[parent].children.push_back(offset);
    return offset;
  }

  // Touches only the keys that are present: a new node keeps its defaults for the rest, and an
  // expanded node keeps the nested template's values.
  static void ReadObjectValues(const JsonReader& r, TemplateNode& node) {
    if (auto v = r.Member("name")) node.name = detail::ReadString(*v);
    if (auto v = r.Member("tag")) node.tag = detail::ReadString(*v);
    if (auto v = r.Member("layer")) node.layer = detail::ReadInt(*v);
    if (auto v = r.Member("active")) node.active = detail::ReadBool(*v);
    if (auto v = r.Member("position")) node.position = Vec3(detail::ReadVector(*v, 3));
    if (auto v = r.Member("rotation")) node.rotation = detail::ReadRotation(*v);
    if (auto v = r.Member("scale")) node.scale = Vec3(detail::ReadVector(*v, 3));
  }

  void AddComponent(const JsonReader& r, int node, int scopeRoot) {
    if (!r.Is(FieldReader::Kind::Object)) r.Fail("a component {\"type\": ..., fields}");
    auto typeReader = r.Member("type");
    if (!typeReader) r.Error("a component needs a \"type\"");
    const std::string typeName = detail::ReadString(*typeReader);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->isComponent) typeReader->Error("unknown component type '" + typeName + "'");
    if (!type->create) typeReader->Error("'" + typeName + "' is abstract and cannot be added");
    auto& specs = t_.nodes[node].components;
    specs.push_back({type, {}});
    // Components are only ever appended, so this position still names the same component in pass
    // 2.
    pending_.push_back({node, specs.size() - 1, scopeRoot, r});
  }

  void CompileFields(int node, std::size_t component, int scopeRoot, const JsonReader& r) {
    // This reference stays valid through the loop because pass 2 adds setters but no nodes or
    // components.
    auto& entry = t_.nodes[node].components[component];
    Context ctx(*this, scopeRoot);
    for (const std::string& key : r.Keys()) {
      if (key == "type") continue;
      const TypeInfo* owner = nullptr;
      // The field may be inherited, so the declaring type is kept as owner; InstantiateTemplate
      // uses it to convert the component pointer before calling the setter.
      const FieldInfo* field = entry.type->FindField(key, &owner);
      const JsonReader value = r.Child(key);
      if (!field) value.Error("unknown field '" + key + "' of " + entry.type->name);
      entry.setters.push_back({scopeRoot, owner, field->compile(value, ctx)});
    }
  }

  void ApplyOverrides(const PendingOverride& o) {
    const JsonReader& r = o.reader;
    if (!r.Is(FieldReader::Kind::Object)) r.Fail("an object of {path: {component type: {fields}}}");
    for (const std::string& path : r.Keys()) {
      const JsonReader byType = r.Child(path);
      const int node = t_.FindNode(o.instanceRoot, path);
      if (node < 0) byType.Error("no object at the path '" + path + "' in the nested template");
      if (!byType.Is(FieldReader::Kind::Object)) byType.Fail("an object of {component type: {fields}}");
      for (const std::string& typeName : byType.Keys()) {
        const JsonReader fields = byType.Child(typeName);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) fields.Error("unknown component type '" + typeName + "'");
        auto& specs = t_.nodes[node].components;
        std::size_t found = specs.size();
        for (std::size_t i = 0; i < specs.size(); ++i) {
          // A base type also matches, and the first match in component order wins: "Selectable"
          // selects a Button if that comes first. A second component of the same type cannot be
          // reached this way.
          if (specs[i].type->IsA(*type)) {
            found = i;
            break;
          }
        }
        if (found == specs.size()) fields.Error("the object '" + path + "' has no " + typeName + " component");
        if (!fields.Is(FieldReader::Kind::Object)) fields.Fail("an object of fields");
        // Uses the scope of the file that wrote the override, not the root of the nested template.
        CompileFields(node, found, o.scopeRoot, fields);
      }
    }
  }

  Template& t_;
  TemplateSource& source_;
  AssetRegistry& assets_;
  std::vector<PendingFields> pending_;
  std::vector<PendingOverride> pendingOverrides_;
  int rootScope_ = 0;
};

}  // namespace

namespace {
std::map<std::string, SceneSectionCompiler, std::less<>>& sections() {
  // A function-local static is built on first use, so registrations may run during static
  // initialisation in any order.
  static std::map<std::string, SceneSectionCompiler, std::less<>> s;
  return s;
}
}  // namespace

void RegisterSceneSection(std::string name, SceneSectionCompiler compiler) {
  // Registering a name again replaces the earlier compiler.
  sections()[std::move(name)] = std::move(compiler);
}

std::shared_ptr<Template> ParseTemplate(const JsonReader& root, bool isScene, TemplateSource& source,
                                        AssetRegistry& assets) {
  auto t = std::make_shared<Template>();
  t->file = root.file();
  t->isScene = isScene;
  Parser parser(*t, source, assets);
  if (isScene) {
    parser.AddNode(-1);  // the virtual root: scene paths start with a root's name
    auto objects = root.Member("objects");
    if (!objects) root.Error("a scene needs an \"objects\" array");
    if (!objects->Is(FieldReader::Kind::Array)) objects->Fail("an array of objects");
    const JsonReader list = root.Child("objects");
    for (std::size_t i = 0; i < list.size(); ++i) parser.BuildNode(list.Element(i), 0, 0);
    for (const std::string& key : root.Keys()) {
      if (key == "objects") continue;
      auto it = sections().find(key);
      if (it == sections().end()) root.Child(key).Error("unknown scene section '" + key + "'");
      // The section is checked now, so a bad one fails the load; only the returned function waits
      // for activation.
      t->sceneSetup.push_back(it->second(root.Child(key)));
    }
  } else {
    parser.BuildNode(root, -1, -1);
  }
  parser.CompileAll();
  return t;
}

namespace {
// Maps a path to a node index and reads the object at the same index. One instance serves all
// setters, so scope must be set before each call. An unknown path gives null, as does a scene's
// virtual root.
class InstanceContext final : public InstantiateContext {
 public:
  InstanceContext(const Template& t, const std::vector<SceneObject*>& objects) : t_(t), objects_(objects) {}
  SceneObject* ResolvePath(std::string_view path) override {
    const int node = t_.FindNode(scope, path);
    return node < 0 ? nullptr : objects_[node];
  }
  int scope = 0;

 private:
  const Template& t_;
  const std::vector<SceneObject*>& objects_;
};
}  // namespace

SceneObject* InstantiateTemplate(World& world, const Template& t, const InstantiateOptions& options) {
  // The batch holds back Awake and OnEnable until EndBatch, when all fields are set and references
  // resolved.
  world.BeginBatch();
  const int first = t.isScene ? 1 : 0;
  std::vector<SceneObject*> objects(t.nodes.size(), nullptr);
  std::vector<std::vector<Component*>> components(t.nodes.size());
  for (std::size_t i = first; i < t.nodes.size(); ++i) {
    const TemplateNode& node = t.nodes[i];
    // The parent object already exists because nodes come parents first. A scene root has parent
    // 0, below first = 1, and a template root has -1, below first = 0, so both go under
    // options.parent.
    Transform* parent = node.parent >= first ? &objects[node.parent]->transform() : options.parent;
    SceneObject* object = world.CreateObject(node.name, parent);
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    Transform& tr = object->transform();
    tr.SetLocalPosition(node.position);
    tr.SetLocalRotation(node.rotation);
    tr.SetLocalScale(node.scale);
    if (!node.active) object->SetActive(false);
    // Stored in spec order, so components[i][c] below belongs to specs[c].
    for (const auto& entry : node.components) components[i].push_back(object->AddComponent(*entry.type));
    objects[i] = object;
  }
  InstanceContext ctx(t, objects);
  // Setters need a second loop because a reference may point to an object created later in the
  // first one.
  for (std::size_t i = first; i < t.nodes.size(); ++i) {
    const auto& specs = t.nodes[i].components;
    for (std::size_t c = 0; c < specs.size(); ++c) {
      Component* component = components[i][c];
      for (const auto& s : specs[c].setters) {
        ctx.scope = s.scopeRoot;
        s.set(s.owner->fromObject(component), ctx);
      }
    }
  }
  // A scene with no objects holds only the virtual root, so the result is null.
  SceneObject* root = t.nodes.size() > static_cast<std::size_t>(first) ? objects[first] : nullptr;
  if (root && options.hasPose) {
    // Applied after the template's own values and before the batch ends, so Awake sees the final
    // pose. In a scene only the first root is moved.
    root->transform().SetPosition(options.position);
    root->transform().SetRotation(options.rotation);
  }
  world.EndBatch();
  return root;
}

}  // namespace engine
