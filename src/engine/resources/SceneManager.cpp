// Scene switching, the build list and asynchronous loads with held activation.
#include "engine/resources/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Switches the world from one scene to another, at once, at the end of the frame or after a load
// spread over several frames. LoadScene parses immediately and queues the switch; LoadSceneAsync
// only adds an entry that OnFrameStart advances step by step, filling the template cache of
// Resources before the scene itself is parsed. All routes end in Switch, which unloads the old
// scenes, builds the new one and tells the listeners. The build list maps indices to names for the
// overloads that take a number.
void CollectTemplates(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    // A name used twice is listed twice; the second load is answered from the cache.
    if (auto it = j.find("template"); it != j.end() && it->is_string()) out.push_back(it->get<std::string>());
    for (const auto& [key, value] : j.items()) CollectTemplates(value, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectTemplates(value, out);
  }
}
}  // namespace

SceneManager::SceneManager(World& world, Resources& resources) : world_(world), resources_(resources) {}

SceneManager* SceneManagerOf(World& world) { return world.GetSystem<SceneManager>(); }

void SceneManager::LoadBuildList() {
  buildList_.clear();
  const std::string display = "assets/scenes/build.json";
  if (std::error_code ec; !std::filesystem::exists(resources_.root() / "scenes" / "build.json", ec)) {
    log::Warn("{} is missing: scenes can be loaded by name only", display);
    return;
  }
  try {
    const nlohmann::json json = ParseJsonFile(display, (resources_.root() / "scenes" / "build.json").string());
    const JsonReader root(json, "", display);
    auto scenes = root.Member("scenes");
    if (!scenes) root.Error("expected a \"scenes\" array");
    if (!scenes->Is(FieldReader::Kind::Array)) scenes->Fail("an array of scene names");
    for (std::size_t i = 0; i < scenes->size(); ++i) {
      auto entry = scenes->At(i);
      const std::string name = detail::ReadString(*entry);
      if (auto problem = ResourcePathProblem(name)) entry->Error(*problem);
      buildList_.push_back(name);
    }
  } catch (const LoadError& e) {
    buildList_.clear();
    resources_.ReportError(e);
  }
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
  return buildList_[buildIndex];
}

// The first match wins if a name is listed twice. Switch passes the -1 for an unlisted scene on to
// CreateScene.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

Scene* SceneManager::GetActiveScene() { return world_.activeScene(); }

std::shared_ptr<const Template> SceneManager::TryLoad(std::string_view name) {
  try {
    return resources_.LoadScene(name);
  } catch (const LoadError& e) {
    resources_.ReportError(e);
    return nullptr;
  }
}

bool SceneManager::LoadScene(std::string_view name) {
  auto scene = TryLoad(name);
  if (!scene) return false;
  // True means that the scene was parsed and the switch queued; the old scene stays active until
  // the end of the frame.
  QueueSwitch(std::string(name), std::move(scene), nullptr);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    resources_.ReportError(LoadError("assets/scenes/build.json", "",
                                     "there is no scene with build index " + std::to_string(buildIndex)));
    return false;
  }
  return LoadScene(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  auto scene = TryLoad(name);
  if (!scene) return false;
  // Runs before this call returns, so the caller must not use pointers into the scenes it unloads.
  Switch(std::string(name), std::move(scene));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  AsyncLoad load;
  load.name = std::string(name);
  load.op = op;
  // Nothing is read yet, so a wrong name shows up as a failed operation in a later OnFrameStart,
  // not here.
  asyncLoads_.push_back(std::move(load));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<AsyncOperation>();
    // The caller still gets an operation, already failed, and it never enters the pending list.
    op->failed_ = true;
    resources_.ReportError(LoadError("assets/scenes/build.json", "",
                                     "there is no scene with build index " + std::to_string(buildIndex)));
    return op;
  }
  return LoadSceneAsync(name);
}

void SceneManager::ListTemplates(AsyncLoad& load) {
  const std::string key = "scenes/" + load.name;
  if (auto problem = ResourcePathProblem(key)) throw LoadError(key, "", *problem);
  const auto file = *ResourceFile(resources_.root(), key);
  const std::string display = "assets/" + key + ".json";
  if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) throw LoadError(display, "", "there is no such file");
  CollectTemplates(ParseJsonFile(display, file.string()), load.templates);
  load.listed = true;
}

void SceneManager::OnFrameStart(World&) {
  // Each frame does one step of each pending load: list its templates, parse one template, or parse the scene.
  for (auto& load : asyncLoads_) {
    if (load.op->done_ || load.op->failed_) continue;
    try {
      if (!load.listed) {
        ListTemplates(load);
      } else if (load.next < load.templates.size()) {
        // The result is ignored because the call is made to fill the cache, which spreads the
        // parsing over frames and leaves less for the scene step.
        resources_.LoadTemplate(load.templates[load.next++]);
      } else if (!load.scene) {
        load.scene = resources_.LoadScene(load.name);
      }
    } catch (const LoadError& e) {
      resources_.ReportError(e);
      load.op->failed_ = true;
      continue;
    }
    // The two extra steps are the listing and the scene. With three templates the total is 5, so
    // after the listing and two templates progress is 0.9 * 3 / 5 = 0.54.
    const float total = static_cast<float>(load.templates.size() + 2);
    const float done = static_cast<float>((load.listed ? 1 : 0) + load.next + (load.scene ? 1 : 0));
    // Held exactly at 0.9 once loaded: callers wait for `progress >= 0.9`, and 0.9 * n / n can round below it.
    load.op->progress_ = load.scene ? 0.9f : 0.9f * done / total;
    // A load whose activation is held stays in the list and is tested again each frame. The flag
    // lets one finished load switch at a time: a second one ready in the same frame waits for a
    // later one.
    if (load.scene && load.op->allowSceneActivation && !switchQueued_) {
      QueueSwitch(load.name, load.scene, load.op);
    }
  }
  // Removal waits until the loop is over, since erasing inside it would invalidate its iterators.
  // Callers keep their operation through the shared pointer.
  std::erase_if(asyncLoads_, [](const AsyncLoad& l) { return l.op->failed_ || l.op->done_; });
}

void SceneManager::QueueSwitch(const std::string& name, std::shared_ptr<const Template> scene,
                               std::shared_ptr<AsyncOperation> op) {
  switchQueued_ = true;
  // The name is captured by copy, as the caller's string may be gone by the end of the frame. The
  // operation is null for plain loads, and is marked done only after Switch, so whoever sees it
  // done finds the new scene built.
  world_.AtEndOfFrame([this, name, scene = std::move(scene), op = std::move(op)] {
    Switch(name, scene);
    if (op) {
      op->progress_ = 1.0f;
      op->done_ = true;
    }
  });
}

void SceneManager::Switch(const std::string& name, std::shared_ptr<const Template> scene) {
  switchQueued_ = false;
  // Everything but the persistent scene goes, its objects' OnDisable and OnDestroy first.
  std::vector<int> old;
  for (SceneObject* root : world_.roots()) {
    Scene* s = root->scene();
    if (s && !s->persistent && std::find(old.begin(), old.end(), s->handle) == old.end()) old.push_back(s->handle);
  }
  if (Scene* active = world_.activeScene(); active && !active->persistent &&
                                            std::find(old.begin(), old.end(), active->handle) == old.end()) {
    old.push_back(active->handle);
  }
  for (int handle : old) world_.UnloadSceneNow(handle);
  for (auto& fn : startListeners_) fn(name);
  Scene& created = world_.CreateScene(name, BuildIndexOf(name));
  world_.SetActiveScene(created.handle);
  for (const auto& setup : scene->sceneSetup) setup(world_);
  InstantiateTemplate(world_, *scene);
  Scene* active = world_.activeScene();
  for (auto& fn : loadedListeners_) fn(*active);
}

}  // namespace engine
