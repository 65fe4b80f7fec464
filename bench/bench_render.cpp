// Frame time of the showcase lot at 1280x720 on the real window (llvmpipe under Xvfb), our renderer beside a naive
// one that draws the same meshes one draw call each with no culling and no batching. Each case records every
// frame and reports the median and 99th percentile; the summary at the end gives the ratio ours/naive.
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Showcase.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Stage {
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderSystem* renderer = nullptr;
  std::string rendererName;
};

Stage& TheStage() {
  static Stage stage = [] {
    Stage s;
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    s.window = Window::Create(options, error);
    if (!s.window) {
      std::fprintf(stderr, "bench_render: %s (run under xvfb-run)\n", error.c_str());
      std::exit(1);
    }
    s.world = std::make_unique<World>();
    auto backend = std::make_unique<GlBackend>();
    if (!backend->ok()) {
      std::fprintf(stderr, "bench_render: %s\n", backend->error().c_str());
      std::exit(1);
    }
    s.rendererName = backend->rendererName();
    s.renderer = &RenderSystem::Install(*s.world, std::move(backend));
    s.renderer->screen().width = s.window->drawableWidth();
    s.renderer->screen().height = s.window->drawableHeight();
    if (!LoadShowcase(*s.world, PARKWELL_SOURCE_DIR "/assets", &error)) {
      std::fprintf(stderr, "bench_render: %s\n", error.c_str());
      std::exit(1);
    }
    s.renderer->autoRender = false;  // the benchmark times the drawing itself
    s.world->Tick(1.0f / 60);
    return s;
  }();
  return stage;
}

struct Figures {
  double median = 0, p99 = 0;
  double submit = 0;  // median time until the renderer has handed the frame to GL (tick included)
  int drawCalls = 0, shadowDrawCalls = 0;
  std::int64_t triangles = 0;
};
struct Pair {
  Figures ours, naive;
};
std::map<int, Pair>& Results() {
  static std::map<int, Pair> results;
  return results;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// One frame as the game runs it: tick, draw, present, and wait until llvmpipe has really drawn it.
double Frame(Stage& s, bool optimised, double* submitted = nullptr) {
  s.renderer->options() = {optimised, optimised, optimised, optimised};
  const auto start = std::chrono::steady_clock::now();
  s.world->Tick(1.0f / 60);
  s.renderer->RenderFrame();
  const auto handedOver = std::chrono::steady_clock::now();
  s.window->SwapBuffers();
  glFinish();
  if (submitted) *submitted = std::chrono::duration<double, std::milli>(handedOver - start).count();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Ours and naive take turns frame by frame, so both meet the same machine load (other programs, the CPU clock).
void BM_Showcase(benchmark::State& state) {
  Stage& s = TheStage();
  const int quality = static_cast<int>(state.range(0));
  s.renderer->quality().SetLevel(quality);
  for (int i = 0; i < 4; ++i) {  // warm-up: uploads, shader variants, the shadow map
    Frame(s, true);
    Frame(s, false);
  }
  std::vector<double> ours, naive, submit;
  Pair pair;
  for (auto _ : state) {
    double submitted = 0;
    ours.push_back(Frame(s, true, &submitted));
    submit.push_back(submitted);
    pair.ours.drawCalls = s.renderer->lastStats().drawCalls;
    pair.ours.shadowDrawCalls = s.renderer->lastStats().shadowDrawCalls;
    pair.ours.triangles = s.renderer->lastStats().triangles;
    naive.push_back(Frame(s, false));
    pair.naive.drawCalls = s.renderer->lastStats().drawCalls;
    pair.naive.shadowDrawCalls = s.renderer->lastStats().shadowDrawCalls;
    pair.naive.triangles = s.renderer->lastStats().triangles;
  }
  pair.ours.median = Percentile(ours, 0.5);
  pair.ours.p99 = Percentile(ours, 0.99);
  pair.ours.submit = Percentile(submit, 0.5);
  pair.naive.median = Percentile(naive, 0.5);
  pair.naive.p99 = Percentile(naive, 0.99);
  state.counters["ours_median_ms"] = pair.ours.median;
  state.counters["ours_p99_ms"] = pair.ours.p99;
  state.counters["naive_median_ms"] = pair.naive.median;
  state.counters["naive_p99_ms"] = pair.naive.p99;
  state.counters["ratio"] = pair.ours.median / pair.naive.median;
  Results()[quality] = pair;
}

BENCHMARK(BM_Showcase)->Arg(1)->Arg(2)->Arg(0)->Iterations(200)->Unit(benchmark::kMillisecond);

// The floor under every frame: clear the window, present it and wait, with nothing drawn.
Figures& Floor() {
  static Figures floor;
  return floor;
}

void BM_EmptyFrame(benchmark::State& state) {
  Stage& s = TheStage();
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.window->drawableWidth(), s.window->drawableHeight());
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.window->SwapBuffers();
    glFinish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Floor().median = Percentile(times, 0.5);
  Floor().p99 = Percentile(times, 0.99);
  state.counters["median_ms"] = Floor().median;
  state.counters["p99_ms"] = Floor().p99;
}

BENCHMARK(BM_EmptyFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // --screenshot=FILE writes the showcase as the benchmark draws it; the rest goes to Google Benchmark.
  std::string shot;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--screenshot=", 0) == 0) {
      shot = a.substr(13);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Stage& s = TheStage();
  std::printf("GL renderer: %s\n", s.rendererName.c_str());
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& [quality, r] : Results()) {
    std::printf("quality %d: ours median %.2f ms p99 %.2f ms (%d draws + %d shadow, %lld triangles) | naive median %.2f ms "
                "p99 %.2f ms (%d draws + %d shadow, %lld triangles) | ours/naive %.2f | ours submitted in %.2f ms\n",
                quality, r.ours.median, r.ours.p99, r.ours.drawCalls, r.ours.shadowDrawCalls,
                static_cast<long long>(r.ours.triangles), r.naive.median, r.naive.p99, r.naive.drawCalls,
                r.naive.shadowDrawCalls, static_cast<long long>(r.naive.triangles), r.ours.median / r.naive.median, r.ours.submit);
  }
  if (Floor().median > 0) {
    std::printf("empty frame (clear, present, wait): median %.2f ms p99 %.2f ms\n", Floor().median, Floor().p99);
  }
  if (!shot.empty()) {
    s.renderer->options() = {true, true, true, true};
    s.renderer->quality().SetLevel(2);
    std::string error;
    if (!SaveScreenshot(*s.world, shot, &error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  benchmark::Shutdown();
  return 0;
}
