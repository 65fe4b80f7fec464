// The benchmark mode: the same autopilot run, or the same start and level loads, measured the same way every time,
// so a change can be judged by its figures. Each frame advances the game by a fixed 1/60 s and none waits for the
// frame limiter: the figures say how long the machine takes, not how long the game chose to wait.
#include "app/App.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AutopilotRun.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/SceneManager.h"

namespace parkwell::app {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// CPU seconds of the whole process (every thread, the GL driver's included) or of the calling thread.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Milliseconds since the kernel started the process (before the program's libraries were loaded and main ran),
// to its clock's 10 ms ticks; -1 where it does not say.
double SinceProcessStartMs() {
#ifdef CLOCK_BOOTTIME
  std::ifstream stat("/proc/self/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1;
  const auto nameEnd = text.rfind(')');  // the program's name may hold spaces
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  double startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return (seconds - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000;
#else
  return -1;
#endif
}

// Resident memory now and at its peak, in megabytes.
struct Memory {
  double residentMb = 0, peakMb = 0;
};

Memory MemoryNow() {
  Memory m;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (statm >> pages >> resident) m.residentMb = static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
  m.peakMb = std::max(m.peakMb, m.residentMb);  // the kernel updates the peak lazily
  return m;
}

// The value below which `fraction` of the sorted samples lie.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

double Mean(const std::vector<double>& samples) {
  double sum = 0;
  for (double s : samples) sum += s;
  return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

// What the benchmark measures with: the game, and in a window the runner that draws and shows each frame.
struct Bench {
  Clock::time_point windowOpen, gameMade, sceneLoaded;  // when Open had the window and GL, the world, the scene
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<Game> game;
  engine::RenderSystem* renderer = nullptr;
  std::unique_ptr<engine::WindowedRunner> runner;

  engine::World& world() { return game->world(); }

  // One frame of 1/60 s of game time, drawn and shown in the window when there is one.
  void Frame() {
    if (runner) runner->Step();
    else world().Tick(kFrameTime);
  }
};

// Opens what the options ask for; false with the reason on stderr.
bool Open(const Options& options, Bench& bench) {
  std::unique_ptr<engine::GlBackend> backend;
  if (!options.headless && !OpenGameWindow(options, bench.window, backend)) return false;
  bench.windowOpen = Clock::now();
  bench.game = std::make_unique<Game>(options);
  if (backend) bench.renderer = &engine::RenderSystem::Install(bench.world(), std::move(backend));
  else bench.renderer = bench.world().GetSystem<engine::RenderSystem>();
  bench.gameMade = Clock::now();
  if (!bench.game->LoadStartScene()) return false;
  bench.sceneLoaded = Clock::now();
  if (bench.window) {
    engine::RunnerOptions ro;
    ro.fixedFrameTime = kFrameTime;
    bench.runner = std::make_unique<engine::WindowedRunner>(bench.world(), *bench.window, *bench.renderer, ro);
  }
  return true;
}

std::string RendererName(Bench& bench) {
  return bench.renderer ? bench.renderer->backend().rendererName() : std::string("none");
}

nlohmann::json MemoryJson(const Memory& m) { return {{"residentMb", m.residentMb}, {"peakMb", m.peakMb}}; }

void PrintJson(const nlohmann::json& figures) { std::cout << figures.dump() << std::endl; }

// Frames skipped before the frame figures count: the first ones start every behaviour and upload every mesh.
constexpr int kWarmUpFrames = 30;
// Frames drawn again with the fragment counter on: reading it stalls each frame, so the timed frames go without.
constexpr int kFragmentFrames = 10;

int BenchmarkPlay(const Options& options) {
  Bench bench;
  if (!Open(options, bench)) return 2;
  const double loadMs = MillisecondsBetween(bench.gameMade, bench.sceneLoaded);
  engine::World& world = bench.world();
  AutopilotRun pilot(world, options);
  const int frameBudget = options.framesGiven ? options.frames : 1200;

  std::vector<double> wallMs, cpuMs, mainCpuMs, drawCalls, triangles;
  for (int frame = 0; frame < frameBudget && !world.quitRequested(); ++frame) {
    const Clock::time_point start = Clock::now();
    const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    bench.Frame();
    if (frame >= kWarmUpFrames) {
      wallMs.push_back(MillisecondsBetween(start, Clock::now()));
      cpuMs.push_back((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1000);
      mainCpuMs.push_back((CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu) * 1000);
      if (bench.renderer) {
        const engine::RenderStats& stats = bench.renderer->lastStats();
        drawCalls.push_back(stats.drawCalls + stats.shadowDrawCalls);
        triangles.push_back(static_cast<double>(stats.triangles));
      }
    }
    if (!pilot.Going()) break;
  }
  const int framesRun = world.time().frameCount;

  // Fragments shaded per pixel of the screen: in all, then in the shadow map, the cameras' pictures and the UI.
  std::vector<double> fragmentsPerPixel;
  if (bench.renderer && bench.renderer->backend().CountFragments(true)) {
    std::vector<std::vector<double>> counts(4);
    for (int i = 0; i < kFragmentFrames; ++i) {
      bench.Frame();
      const engine::RenderStats& stats = bench.renderer->lastStats();
      const std::int64_t of[] = {stats.fragments, stats.shadowFragments, stats.sceneFragments, stats.overlayFragments};
      for (std::size_t k = 0; k < counts.size(); ++k) {
        if (of[k] >= 0) counts[k].push_back(static_cast<double>(of[k]));
      }
    }
    bench.renderer->backend().CountFragments(false);
    const engine::Screen& screen = bench.renderer->screen();
    const double pixels = static_cast<double>(screen.width) * screen.height;
    if (!counts[0].empty() && pixels > 0) {
      for (const auto& c : counts) fragmentsPerPixel.push_back(Mean(c) / pixels);
    }
  }
  const Memory memory = MemoryNow();
  const int outcome = pilot.Report();

  const auto stat = [](const std::vector<double>& v) {
    return nlohmann::json{{"median", Percentile(v, 0.5)}, {"p99", Percentile(v, 0.99)}, {"mean", Mean(v)}};
  };
  std::printf("benchmark: mode %d level %d vehicle %d, %s, %d frames (%zu measured after %d of warm-up)\n",
              options.mode, options.level, std::max(options.vehicle, 0), RendererName(bench).c_str(), framesRun,
              wallMs.size(), kWarmUpFrames);
  std::printf("  %-24s %10s %10s %10s\n", "", "median", "p99", "mean");
  const auto row = [](const char* name, const std::vector<double>& v) {
    std::printf("  %-24s %10.2f %10.2f %10.2f\n", name, Percentile(v, 0.5), Percentile(v, 0.99), Mean(v));
  };
  row("frame time (ms)", wallMs);
  row("CPU per frame (ms)", cpuMs);
  row("main thread CPU (ms)", mainCpuMs);
  row("draw calls", drawCalls);
  row("triangles", triangles);
  std::printf("  %-24s %10.2f\n", "level load (ms)", loadMs);  // the scene and the level, before the first frame
  if (!fragmentsPerPixel.empty()) {
    std::printf("  %-24s %10.2f (shadow map %.2f, cameras %.2f, UI %.2f)\n", "fragments per pixel",
                fragmentsPerPixel[0], fragmentsPerPixel[1], fragmentsPerPixel[2], fragmentsPerPixel[3]);
  } else {
    std::printf("  %-24s %10s\n", "fragments per pixel", "not told");
  }
  std::printf("  %-24s %10.1f (peak %.1f)\n", "resident memory (MB)", memory.residentMb, memory.peakMb);
  PrintJson({{"benchmark", "play"},
             {"mode", options.mode},
             {"level", options.level},
             {"vehicle", std::max(options.vehicle, 0)},
             {"renderer", RendererName(bench)},
             {"frames", framesRun},
             {"measuredFrames", wallMs.size()},
             {"frameMs", stat(wallMs)},
             {"cpuMs", stat(cpuMs)},
             {"mainThreadCpuMs", stat(mainCpuMs)},
             {"drawCalls", stat(drawCalls)},
             {"triangles", stat(triangles)},
             {"loadMs", loadMs},
             {"fragmentsPerPixel", fragmentsPerPixel.empty()
                                       ? nlohmann::json()
                                       : nlohmann::json{{"all", fragmentsPerPixel[0]},
                                                        {"shadowMap", fragmentsPerPixel[1]},
                                                        {"cameras", fragmentsPerPixel[2]},
                                                        {"ui", fragmentsPerPixel[3]}}},
             {"memory", MemoryJson(memory)},
             {"won", outcome == 0}});
  return 0;
}

int BenchmarkStartup(const Options& options) {
  Bench bench;
  const Clock::time_point opening = Clock::now();
  if (!Open(options, bench)) return 2;
  const Clock::time_point sceneLoaded = bench.sceneLoaded;
  bench.Frame();
  const Clock::time_point firstFrame = Clock::now();
  const double processToFirstFrameMs = SinceProcessStartMs();
  const double toFirstFrameMs = MillisecondsBetween(options.started, firstFrame);

  // The first level of every mode, then the first again: the first load in a process pays for what later ones
  // find made already.
  struct Load {
    int mode;
    double ms;
  };
  std::vector<Load> loads;
  auto* scenes = engine::SceneManagerOf(bench.world());
  for (int mode : {0, 1, 2, 3, 0}) {
    bench.game->Choose("ModeSelected", mode);
    bench.game->Choose("SelectedLevel", 0);
    bench.game->Choose("SelectedVehicle", std::max(options.vehicle, 0));
    const Clock::time_point start = Clock::now();
    if (!scenes->LoadSceneNow("GameplayScene")) {
      std::cerr << "parkwell: the benchmark cannot load the first level of mode " << mode << "\n";
      return 2;
    }
    bench.Frame();
    loads.push_back({mode, MillisecondsBetween(start, Clock::now())});
  }
  const Memory memory = MemoryNow();

  std::printf("benchmark: start-up, %s\n", RendererName(bench).c_str());
  std::printf("  %-40s %10.0f\n", "process start to first frame (ms, +-10)", processToFirstFrameMs);
  std::printf("  %-40s %10.1f\n", "main to first frame (ms)", toFirstFrameMs);
  const std::pair<const char*, double> phases[] = {
      {"  command line (ms)", MillisecondsBetween(options.started, opening)},
      {"  window and GL (ms)", MillisecondsBetween(opening, bench.windowOpen)},
      {"  settings, audio and systems (ms)", MillisecondsBetween(bench.windowOpen, bench.gameMade)},
      {"  first scene loaded (ms)", MillisecondsBetween(bench.gameMade, sceneLoaded)},
      {"  first frame drawn and shown (ms)", MillisecondsBetween(sceneLoaded, firstFrame)},
  };
  for (const auto& [name, ms] : phases) std::printf("  %-40s %10.1f\n", name, ms);
  nlohmann::json loadJson = nlohmann::json::array();
  for (std::size_t i = 0; i < loads.size(); ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s load, mode %d level 0 (ms)", i == 0 ? "first" : "later", loads[i].mode);
    std::printf("  %-40s %10.1f\n", name, loads[i].ms);
    loadJson.push_back({{"mode", loads[i].mode}, {"level", 0}, {"ms", loads[i].ms}});
  }
  std::printf("  %-40s %10.1f (peak %.1f)\n", "resident memory (MB)", memory.residentMb, memory.peakMb);
  PrintJson({{"benchmark", "startup"},
             {"renderer", RendererName(bench)},
             {"scene", options.scene.empty() ? std::string("menu") : options.scene},
             {"firstFrameMs", toFirstFrameMs},
             {"processStartToFirstFrameMs", processToFirstFrameMs},
             {"windowMs", MillisecondsBetween(opening, bench.windowOpen)},
             {"sceneLoadMs", MillisecondsBetween(bench.gameMade, sceneLoaded)},
             {"loads", loadJson},
             {"memory", MemoryJson(memory)}});
  return 0;
}

}  // namespace

int RunBenchmark(const Options& options) {
  if (options.benchmark == "startup") return BenchmarkStartup(options);
  return BenchmarkPlay(options);
}

}  // namespace parkwell::app
