// Loading a vehicle's model: the hatchback as the game ships it (glTF, Models/Hatchback.glb) against its JSON
// source (Models/Hatchback.json, built from primitives at load). Each case reports the load time, the heap the
// loaded model keeps (mallinfo2 before and after, the cache of the registry dropped) and the file's size.
#include "engine/render/Mesh.h"
#include "engine/resources/AssetRegistry.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(PARKWELL_SOURCE_DIR) / "assets";

void LoadModel(benchmark::State& state, const char* name, const char* file) {
  std::size_t kept = 0, triangles = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    engine::AssetRegistry registry(kAssets);
    auto mesh = registry.Load<engine::Mesh>(name);
    state.PauseTiming();
    registry.ReleaseUnused();  // what is left is the mesh (with its stand-ins and materials) alone
    kept = mallinfo2().uordblks - before;
    triangles = 0;
    for (const engine::Mesh* m = mesh.get(); m; m = m->lod()) triangles += m->triangleCount();
    mesh.reset();
    state.ResumeTiming();
  }
  state.counters["heap_kept_bytes"] = static_cast<double>(kept);
  state.counters["triangles_all_levels"] = static_cast<double>(triangles);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(kAssets / file));
}

void BM_HatchbackFromGlb(benchmark::State& state) { LoadModel(state, "Models/Hatchback.glb", "Models/Hatchback.glb"); }
void BM_HatchbackFromJson(benchmark::State& state) { LoadModel(state, "Models/Hatchback", "Models/Hatchback.json"); }
BENCHMARK(BM_HatchbackFromGlb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HatchbackFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
