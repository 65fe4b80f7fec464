// What each way of running the game puts into its world.
#include "app/App.h"

#include <cstdio>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/resources/Validate.h"

namespace parkwell::app {

Game::Game(const Options& options) : options_(options) {
  std::filesystem::create_directories(options.dataDir);
  prefs_ = engine::SqliteSettingsStore::Open(options.dataDir / "settings.db");
  engine::WorldOptions wo;
  wo.prefs = prefs_.get();
  wo.randomSeed = options.seed;
  world_ = std::make_unique<engine::World>(wo);
  auto& resources = *world_->AddSystem(std::make_unique<engine::Resources>(options.assetsDir), -100);
  auto* scenes = world_->AddSystem(std::make_unique<engine::SceneManager>(*world_, resources), -90);
  scenes->LoadBuildList();
}

Game::~Game() {
  // The world goes first: its objects may write settings while they are destroyed.
  world_.reset();
  if (prefs_) prefs_->Commit();
}

bool Game::LoadStartScene() {
  auto* scenes = engine::SceneManagerOf(*world_);
  std::string name = options_.scene;
  if (name.empty()) name = scenes->SceneNameAt(0);
  if (name.empty()) {
    std::cerr << "parkwell: no scene to start: assets/scenes/build.json lists none\n";
    return false;
  }
  if (!scenes->LoadSceneNow(name)) {
    const auto& errors = engine::ResourcesOf(*world_)->errors();
    std::cerr << "parkwell: cannot start the scene '" << name << "'"
              << (errors.empty() ? std::string() : ": " + std::string(errors.back().what())) << "\n";
    return false;
  }
  return true;
}

int RunHeadless(const Options& options) {
  Game game(options);
  if (!game.LoadStartScene()) return 2;
  constexpr float kFrameTime = 1.0f / 60.0f;
  engine::World& world = game.world();
  for (int i = 0; i < options.frames && !world.quitRequested(); ++i) world.Tick(kFrameTime);
  world.NotifyQuit();
  engine::log::Info("ran {} frames of '{}'", world.time().frameCount,
                    world.activeScene() ? world.activeScene()->name : std::string("?"));
  return 0;
}

int ValidateAssets(const Options& options) {
  engine::Resources resources(options.assetsDir);
  const engine::ValidationReport report = engine::ValidateAllAssets(resources);
  for (const auto& p : report.problems) std::cerr << p << "\n";
  std::cout << "checked " << report.filesChecked << " files: "
            << (report.ok() ? "all good" : std::to_string(report.problems.size()) + " problem(s)") << "\n";
  return report.ok() ? 0 : 1;
}

}  // namespace parkwell::app
