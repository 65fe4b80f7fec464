// The app's composition: which engine services a world gets for each way of running the game.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"

namespace engine {
class GlBackend;
class Window;
}  // namespace engine

namespace parkwell::app {

struct Options {
  bool headless = false;
  int frames = 600;          // headless: frames to run; windowed: 0 runs until the window closes
  bool framesGiven = false;  // --frames was on the command line (the autopilot then stops there)
  std::string screenshot;    // write the last frame here and exit
  int width = 1280, height = 720;
  bool fullScreen = false;
  // A level to start in directly, stored as the menu would store it (-1: keep the stored choice).
  int mode = -1, level = -1, vehicle = -1;
  std::string scene;  // empty: the first of the build list
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  std::uint32_t seed = 12345u;
  bool autopilot = false;  // the autopilot drives the level and the run reports how it went
  int challenge = 0;       // in the traffic mode, the challenge the autopilot starts: 0 career, 1 parking lot
  std::string benchmark;   // "play" or "startup": measure instead of playing (empty: play)
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();  // when main began
  std::filesystem::path lastCrash;  // the report of a crash of the last run, for the game to tell of
  std::filesystem::path record;     // headless: write a replay of the run here
  std::filesystem::path replay;     // headless: play this replay instead of a level
  std::filesystem::path viewModel;  // show this glTF file on a turntable instead of the game
};

// A file given on the command line that cannot be read (a replay, a model).
inline constexpr int kFileError = 64;

// A world with the settings store, resources and scene manager (and, as they come, the other services).
class Game {
 public:
  // Headless games get silent audio and a renderer that draws nothing; windowed ones the real devices
  // (the window must exist first, for its GL context).
  explicit Game(const Options& options);
  ~Game();
  engine::World& world() { return *world_; }
  // Loads the scene chosen in the options; false with a message on stderr when it cannot.
  bool LoadStartScene();
  // Stores a choice the way the menu does ("ModeSelected", "SelectedLevel", ...), for this run only: what the
  // store held before comes back at the end unless the game changed the choice meanwhile.
  void Choose(const char* key, int value);

 private:
  Options options_;
  std::unique_ptr<engine::SqliteSettingsStore> prefs_;
  // The selections set from the command line, with what the store held before, to put back at the end.
  struct RunChoice {
    std::string key;
    int value;
    bool hadValue;
    int before;
  };
  std::vector<RunChoice> runChoices_;
  std::unique_ptr<engine::World> world_;
#ifdef __cpp_lib_jthread
  std::jthread clipPreparation_;  // synthesizes the sounds while the first scene loads
#endif
};

// Opens the game window with its GL backend; false, with the reason on stderr, when either cannot be had.
bool OpenGameWindow(const Options& options, std::unique_ptr<engine::Window>& window,
                    std::unique_ptr<engine::GlBackend>& backend);

// Runs the frame loop at a fixed frame time with no window and no audio device. Returns the exit code.
int RunHeadless(const Options& options);
// Plays the replay file headless in a scratch data folder (the player's progress stays as it is) and prints how
// the run ended and where the car stopped. Returns the exit code: 64 for a file that cannot be played.
int RunReplay(const Options& options);
// Opens the game window and runs until it closes (or the frame count, then a screenshot). Returns the exit code.
int RunWindowed(const Options& options);
// Measures a fixed autopilot run of the chosen level ("play") or the start and the level loads ("startup"),
// windowed or headless; prints a table and then the same figures as one line of JSON. Returns the exit code.
int RunBenchmark(const Options& options);
// Shows one glTF model lit on a turntable (headless: only loads it and says what it holds). Returns the exit
// code: kFileError for a file that cannot be read, with the reason.
int RunModelViewer(const Options& options);
// Checks every shipped data file; prints each problem. Returns the exit code.
int ValidateAssets(const Options& options);

}  // namespace parkwell::app
