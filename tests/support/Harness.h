// The test harness: a world with an in-memory store, stepped at a fixed frame time, with helpers to build
// objects in code, load templates and scenes, press keys and read objects by path.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"

namespace testing_support {

class Harness {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit Harness(std::uint32_t seed = 12345u);
  ~Harness();

  engine::World& world() { return *world_; }
  engine::MemorySettingsStore& prefs() { return prefs_; }
  engine::Time& time() { return world_->time(); }

  // Steps `frames` frames of kFrameTime (or `frameTime`) real seconds each.
  void Step(int frames = 1, float frameTime = kFrameTime);
  // Steps until `seconds` of real time have passed.
  void StepSeconds(double seconds, float frameTime = kFrameTime);

  engine::SceneObject* Create(std::string name, engine::SceneObject* parent = nullptr);
  template <class T>
  T* CreateWith(std::string name, engine::SceneObject* parent = nullptr) {
    return Create(std::move(name), parent)->AddComponent<T>();
  }
  // By path from a root name, including inactive objects.
  engine::SceneObject* Find(std::string_view path) const;

  // Gives the world a resource loader and scene manager over `assetsRoot` (the shipped assets by default).
  engine::Resources& UseAssets(const std::filesystem::path& assetsRoot);
  engine::SceneManager& scenes() { return *scenes_; }
  engine::Resources& resources() { return *resources_; }

  void PressKey(engine::Key key);
  void ReleaseKey(engine::Key key);

 private:
  engine::MemorySettingsStore prefs_;
  std::unique_ptr<engine::World> world_;
  engine::Resources* resources_ = nullptr;
  engine::SceneManager* scenes_ = nullptr;
};

// A throw-away assets folder for tests that need files of their own.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  const std::filesystem::path& root() const { return root_; }
  // Writes assets/<relative> with `text`.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path root_;
};

// The folder with the shipped assets.
std::string AssetsDir();

// A file's bytes as they are on disk (empty when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace testing_support
