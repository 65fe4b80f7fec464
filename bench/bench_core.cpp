// Frame-loop dispatch cost against a plain loop of virtual calls, and instantiating a large template.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += 0.5f; }
};

constexpr int kBehaviours = 10000;

void BM_FrameLoopUpdate(benchmark::State& state) {
  testing_support::Harness h;
  for (int i = 0; i < kBehaviours; ++i) h.Create("S")->AddComponent<Spinner>();
  h.Step(2);  // past Start
  for (auto _ : state) h.world().Tick(1.0f / 60.0f);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopUpdate)->Unit(benchmark::kMicrosecond);

// The floor our loop is measured against: a plain loop of virtual calls over the same behaviours, in the same
// order, with none of the frame's other work.
void BM_PlainVirtualLoop(benchmark::State& state) {
  testing_support::Harness h;
  std::vector<engine::Behaviour*> list;
  for (int i = 0; i < kBehaviours; ++i) list.push_back(h.Create("S")->AddComponent<Spinner>());
  h.Step(2);
  for (auto _ : state) {
    for (engine::Behaviour* b : list) b->Update();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// A 500-object template: 50 bays of a marking, two triggers and seven props, with fields and references.
std::string LargeTemplate() {
  std::ostringstream s;
  s << R"({"name": "Level", "components": [{"type": "Probe", "label": "root"}], "children": [)";
  for (int bay = 0; bay < 50; ++bay) {
    if (bay) s << ",";
    s << R"({"name": "Bay)" << bay << R"(", "position": [)" << bay * 3 << R"(, 0, 0], "children": [)";
    for (int i = 0; i < 9; ++i) {
      if (i) s << ",";
      s << R"({"name": "Part)" << i << R"(", "position": [0, 0, )" << i << R"(], "rotation": [0, 90, 0],)"
        << R"( "components": [{"type": "Probe", "label": "part"}]})";
    }
    s << "]}";
  }
  s << "]}";
  return s.str();
}

void BM_Instantiate500(benchmark::State& state) {
  testing_support::TempAssets assets;
  assets.Write("Large.json", LargeTemplate());
  testing_support::Harness h;
  h.UseAssets(assets.root());
  auto t = h.resources().LoadTemplate("Large");
  for (auto _ : state) {
    engine::SceneObject* root = engine::InstantiateTemplate(h.world(), *t);
    state.PauseTiming();
    h.world().Destroy(root);
    h.Step();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(t->nodes.size());
}
BENCHMARK(BM_Instantiate500)->Unit(benchmark::kMillisecond);

void BM_ParseTemplate500(benchmark::State& state) {
  testing_support::TempAssets assets;
  assets.Write("Large.json", LargeTemplate());
  testing_support::Harness h;
  h.UseAssets(assets.root());
  for (auto _ : state) {
    h.resources().ReleaseUnused();
    benchmark::DoNotOptimize(h.resources().LoadTemplate("Large"));
  }
}
BENCHMARK(BM_ParseTemplate500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
