// Scene loading. Scenes are files in assets/scenes/, listed in the build order of assets/scenes/build.json
// ({"scenes": ["menu", "GameplayScene"]}). A load replaces every scene object except those marked to survive
// scene loads. A synchronous load switches at the end of the frame; an asynchronous one prepares the scene's
// templates over the following frames, holds at progress 0.9 until activation is allowed, then switches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/resources/Template.h"

namespace engine {

class Resources;
struct Scene;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager final : public System {
 public:
  SceneManager(World& world, Resources& resources);

  // Reads assets/scenes/build.json; a broken list is reported and leaves the list empty.
  void LoadBuildList();
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  // "" for an index outside the list.
  std::string SceneNameAt(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;

  // Switch at the end of the current frame. False (and the error reported) when the scene cannot be loaded.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Switch now; for start-up, outside a frame.
  bool LoadSceneNow(std::string_view name);

  Scene* GetActiveScene();
  bool switchPending() const { return switchQueued_; }
  // Called in each switch once the old scene is gone, before the new one's first object is made.
  void AddSceneStartListener(std::function<void(const std::string&)> fn) { startListeners_.push_back(std::move(fn)); }
  // Called after each switch with the new scene.
  void AddSceneLoadedListener(std::function<void(Scene&)> fn) { loadedListeners_.push_back(std::move(fn)); }

  void OnFrameStart(World& world) override;

 private:
  struct AsyncLoad {
    std::string name;
    std::vector<std::string> templates;  // nested templates still to parse, one per frame
    std::size_t next = 0;
    bool listed = false;
    std::shared_ptr<const Template> scene;
    std::shared_ptr<AsyncOperation> op;
  };
  std::shared_ptr<const Template> TryLoad(std::string_view name);  // null (reported) when it cannot load
  void Switch(const std::string& name, std::shared_ptr<const Template> scene);
  void QueueSwitch(const std::string& name, std::shared_ptr<const Template> scene,
                   std::shared_ptr<AsyncOperation> op);
  void ListTemplates(AsyncLoad& load);

  World& world_;
  Resources& resources_;
  std::vector<std::string> buildList_;
  std::vector<AsyncLoad> asyncLoads_;
  std::vector<std::function<void(Scene&)>> loadedListeners_;
  std::vector<std::function<void(const std::string&)>> startListeners_;
  bool switchQueued_ = false;
};

SceneManager* SceneManagerOf(World& world);

}  // namespace engine
