// The test harness's world stepping and lookups.
#include "support/Harness.h"

#include <fstream>
#include <iterator>
#include <random>

#include "support/Probe.h"

namespace testing_support {

// Runs a world for tests without real time or saved settings: the seed and the in-memory store go
// in here, and the Step calls advance frames by hand. The world keeps a pointer to prefs_, which
// is declared before world_ and so outlives it. UseAssets has to come before scenes() or
// resources(), which dereference pointers it sets.
Harness::Harness(std::uint32_t seed) {
  RegisterProbeType();
  engine::WorldOptions options;
  options.randomSeed = seed;
  options.prefs = &prefs_;
  world_ = std::make_unique<engine::World>(options);
}

Harness::~Harness() = default;

void Harness::Step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) world_->Tick(frameTime);
}

void Harness::StepSeconds(double seconds, float frameTime) {
  // The small allowance keeps rounding from adding a frame: 0.5 seconds at 0.25 takes two ticks.
  // frameTime must be above zero for the loop to end.
  const double end = world_->time().realtimeSinceStartup + seconds - 1e-9;
  while (world_->time().realtimeSinceStartup < end) world_->Tick(frameTime);
}

engine::SceneObject* Harness::Create(std::string name, engine::SceneObject* parent) {
  return world_->CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
}

engine::SceneObject* Harness::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (engine::SceneObject* root : world_->roots()) {
    // Roots may share a name; if the rest of the path is not found under one, the next is tried.
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->sceneObject();
  }
  return nullptr;
}

engine::Resources& Harness::UseAssets(const std::filesystem::path& assetsRoot) {
  resources_ = world_->AddSystem(std::make_unique<engine::Resources>(assetsRoot));
  // The scene manager refers to the resources, so they are added first.
  scenes_ = world_->AddSystem(std::make_unique<engine::SceneManager>(*world_, *resources_));
  scenes_->LoadBuildList();
  return *resources_;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TempAssets::TempAssets() {
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("parkwell-assets-" + std::to_string(rd()));
  std::filesystem::create_directories(root_ / "scenes");
}

TempAssets::~TempAssets() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

void TempAssets::Write(const std::string& relative, const std::string& text) const {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file can be read on return.
  std::ofstream(path, std::ios::binary) << text;
}

void Harness::PressKey(engine::Key key) { world_->input().SetKey(key, true); }
void Harness::ReleaseKey(engine::Key key) { world_->input().SetKey(key, false); }

std::string AssetsDir() { return std::string(PARKWELL_SOURCE_DIR) + "/assets"; }

}  // namespace testing_support
