// What each way of running the game puts into its world.
#include "app/App.h"

#include "app/AutopilotRun.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/SdlDevicePlatform.h"
#include "engine/device/SystemDevice.h"
#include "engine/platform/CrashReport.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/MadeCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/resources/Validate.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TimerController.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/RunArchive.h"
#include "game/settings/LanguageChoice.h"
#include "game/settings/SetGraphicsQuality.h"

namespace parkwell::app {

Game::Game(const Options& options) : options_(options) {
  std::filesystem::create_directories(options.dataDir);
  // Made sounds and pictures are kept beside the settings, so that later starts read them instead of making them.
  engine::SetMadeCacheFolder(options.dataDir / "cache");
  prefs_ = engine::SqliteSettingsStore::Open(options.dataDir / "settings.db");
  engine::WorldOptions wo;
  wo.prefs = prefs_.get();
  wo.randomSeed = options.seed;
  world_ = std::make_unique<engine::World>(wo);
  auto& resources = *world_->AddSystem(std::make_unique<engine::Resources>(options.assetsDir), -100);
  auto* scenes = world_->AddSystem(std::make_unique<engine::SceneManager>(*world_, resources), -90);
  scenes->LoadBuildList();
  // Before the first scene, so its texts are in the player's language from the first frame.
  ApplyStoredLanguage(*world_);
  // Every run is recorded and the finished ones kept, except while a replay is played back: that run is not new.
  if (options.replay.empty()) RunArchive::Install(*world_, options.dataDir / "replays", options.assetsDir);
  if (!options.lastCrash.empty()) world_->AddSystem(std::make_unique<engine::crash::LastCrash>(options.lastCrash));
  if (options.headless) {
    world_->AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    engine::RenderSystem::Install(*world_, std::make_unique<engine::NullBackend>());
  } else {
    world_->AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SdlBackend>()));
#ifdef __cpp_lib_jthread
    clipPreparation_ = engine::PrepareClipsInBackground();
#endif
  }
  // The device: battery, memory, links; releasing unused resources is the "collect garbage" service.
  auto& device = engine::Device::Install(
      *world_, std::make_unique<engine::SystemDevice>(engine::ProductSettings::FromStore(*prefs_),
                                                      engine::SdlDevicePlatform()));
  device.SetCollectGarbageHook([&resources] { return resources.assets().ReleaseUnused(); });
  // Hand the direct choice over the way the menu does: through the settings store. It is for this run only: the
  // player's own choice comes back at the end (below).
  const std::pair<const char*, int> choices[] = {
      {"ModeSelected", options.mode}, {"SelectedLevel", options.level}, {"SelectedVehicle", options.vehicle}};
  for (const auto& [key, value] : choices) {
    if (value >= 0) Choose(key, value);
  }
}

void Game::Choose(const char* key, int value) {
  const auto known = std::find_if(runChoices_.begin(), runChoices_.end(), [&](const RunChoice& c) { return c.key == key; });
  if (known != runChoices_.end()) known->value = value;
  else runChoices_.push_back({key, value, prefs_->HasKey(key), prefs_->GetInt(key)});
  prefs_->SetInt(key, value);
}

Game::~Game() {
  // The world goes first: its objects may write settings while they are destroyed.
  world_.reset();
  if (!prefs_) return;
  // A choice the player changed in the game (through the menu, or by going on to the next level) is theirs;
  // one still as the command line set it goes back to what it was.
  for (const RunChoice& c : runChoices_) {
    if (prefs_->GetInt(c.key) != c.value) continue;
    if (c.hadValue) prefs_->SetInt(c.key, c.before);
    else prefs_->DeleteKey(c.key);
  }
  prefs_->Commit();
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
  if (options.autopilot) {
    AutopilotRun run(game.world(), options);
    const RunArchive* archive = RunArchive::Of(game.world());
    const ReplayRecorder* recorder = options.record.empty() || !archive ? nullptr : archive->recorder();
    do {
      game.world().Tick(kFrameTime);
    } while (run.Going() && !game.world().quitRequested());
    int code = run.Report();
    if (recorder) {
      // The finished run, with how it ended; a run cut off by the time limit as far as it went.
      const Replay& replay = archive->finished() ? *archive->finished() : recorder->replay();
      if (const std::string problem = SaveReplay(replay, options.record); !problem.empty()) {
        std::cerr << "parkwell: cannot keep the replay: " << problem << "\n";
        code = 4;
      } else {
        std::cout << "replay written to " << options.record.string() << "\n";
      }
    }
    game.world().NotifyQuit();
    return code;
  }
  engine::World& world = game.world();
  for (int i = 0; i < options.frames && !world.quitRequested(); ++i) world.Tick(kFrameTime);
  world.NotifyQuit();
  engine::log::Info("ran {} frames of '{}'", world.time().frameCount,
                    world.activeScene() ? world.activeScene()->name : std::string("?"));
  return 0;
}

int RunReplay(const Options& given) {
  const std::filesystem::path& file = given.replay;
  Replay replay;
  std::string problem = LoadReplay(file, replay);
  if (problem.empty()) problem = CheckReplayLevel(replay, given.assetsDir);
  if (!problem.empty()) {
    std::cerr << "parkwell: cannot play the replay " << file.string() << ": " << problem << "\n";
    return 64;
  }
  // A scratch folder for the settings: a replayed win is no win of the player's.
  Options options = given;
  options.dataDir = std::filesystem::temp_directory_path() / ("parkwell-replay-" + std::to_string(getpid()));
  options.seed = replay.seed;
  options.mode = options.level = options.vehicle = -1;
  options.scene = "GameplayScene";
  std::error_code ec;
  std::filesystem::remove_all(options.dataDir, ec);
  int code = 0;
  {
    Game game(options);
    ApplyReplaySettings(replay, game.world().prefs());
    RestoreReplayStart(replay, game.world());
    if (!game.LoadStartScene()) {
      code = 2;
    } else {
      const ReplayResult end = PlayReplay(game.world(), replay);
      std::cout.precision(std::numeric_limits<float>::max_digits10);
      std::cout << "replay: " << (end.won ? "won" : end.failed ? "failed" : "unfinished") << " after "
                << replay.frames.size() << " frames; car at " << end.position.x << " " << end.position.y << " "
                << end.position.z << ", rotation " << end.rotation.w << " " << end.rotation.x << " " << end.rotation.y
                << " " << end.rotation.z << "\n";
      if (!end.problem.empty()) std::cerr << "parkwell: the replay went astray: " << end.problem << "\n";
      code = end.won && end.problem.empty() ? 0 : 1;
      game.world().NotifyQuit();
    }
  }
  std::filesystem::remove_all(options.dataDir, ec);
  return code;
}

namespace {

// A windowed run: everything lives on the heap, because in the browser the frames run after RunWindowed returned.
struct WindowedRun {
  Options options;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<Game> game;
  engine::RenderSystem* renderer = nullptr;
  std::unique_ptr<engine::WindowedRunner> runner;
  std::unique_ptr<AutopilotRun> pilot;
  double end = -1;  // after the autopilot's run: when to stop showing how it ended
  int code = 0;

  bool Frame() {
    if (pilot && end < 0 && !pilot->Going()) {
      // A few seconds more, so whoever watches sees how it ended (a won level's panel comes after about four).
      end = game->world().time().realtimeSinceStartup + 5;
    }
    if (end >= 0 && game->world().time().realtimeSinceStartup >= end) return false;
    return runner->Step();
  }

  void Finish() {
    if (pilot) code = pilot->Report();
    if (!options.screenshot.empty()) {
      std::string error;
      if (!engine::SaveFrame(*renderer, options.screenshot, &error)) {
        std::cerr << "parkwell: cannot write the screenshot: " << error << "\n";
        code = 4;
      } else {
        std::cout << "screenshot written to " << options.screenshot << "\n";
      }
    }
    game->world().NotifyQuit();
  }
};

}  // namespace

// The icon the install rules ship for the desktop's menus: installed, in share/icons beside the data folder; in the
// source tree, in packaging/ beside assets/.
static std::string WindowIcon(const std::filesystem::path& assetsDir) {
  const std::filesystem::path icon = "icons/hicolor/64x64/apps/com.parkwell.game.png";
  std::error_code ec;
  for (const auto& candidate : {assetsDir / ".." / icon, assetsDir / ".." / "packaging" / icon}) {
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
  }
  engine::log::Warn("window: no icon beside the data folder {}", assetsDir.string());
  return {};
}

bool OpenGameWindow(const Options& options, std::unique_ptr<engine::Window>& window,
                    std::unique_ptr<engine::GlBackend>& backend) {
  engine::WindowOptions wo;
  wo.icon = WindowIcon(options.assetsDir);
  wo.width = options.width;
  wo.height = options.height;
  wo.fullScreen = options.fullScreen;
  std::string error;
  window = engine::Window::Create(wo, error);
  if (!window) {
    std::cerr << "parkwell: cannot open the game window (" << error << "); try --headless\n";
    return false;
  }
  backend = std::make_unique<engine::GlBackend>();
  if (!backend->ok()) {
    std::cerr << "parkwell: the graphics driver cannot run the game: " << backend->error() << "\n";
    return false;
  }
  return true;
}

int RunWindowed(const Options& options) {
  auto run = std::make_shared<WindowedRun>();
  run->options = options;
  std::unique_ptr<engine::GlBackend> backend;
  if (!OpenGameWindow(options, run->window, backend)) return 3;
  run->game = std::make_unique<Game>(run->options);
  engine::World& world = run->game->world();
  run->renderer = &engine::RenderSystem::Install(world, std::move(backend));
  engine::log::Info("renderer: {}", run->renderer->backend().rendererName());
  // The graphics quality the player chose (or a first start measured) in an earlier run, from the first frame on:
  // in the browser it also sizes the canvas.
  if (world.prefs().HasKey(keys::kQualitySetting)) {
    ApplyGraphicsQuality(world, world.prefs().GetInt(keys::kQualitySetting));
  }
  if (!run->game->LoadStartScene()) return 2;
  engine::web::Start(world, options.dataDir);
  engine::RunnerOptions ro;
  ro.screenshotFolder = options.dataDir / "screenshots";
  ro.controllerMappings = options.dataDir / "gamecontrollerdb.txt";
  // The autopilot's run ends by itself; --frames still bounds it when given.
  const bool frameBudget = !options.screenshot.empty() && (!options.autopilot || options.framesGiven);
  ro.maxFrames = frameBudget ? std::max(options.frames, 1) : 0;
  run->runner = std::make_unique<engine::WindowedRunner>(world, *run->window, *run->renderer, ro);
  if (options.autopilot) run->pilot = std::make_unique<AutopilotRun>(world, run->options);
  engine::RunMainLoop([run] { return run->Frame(); }, [run] { run->Finish(); });
  return run->code;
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
