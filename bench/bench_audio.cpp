// How long sound takes: one block of the mixer with many voices (the device thread's budget is a few
// milliseconds per block), building the effect clips, and building one music loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/synth/ClipRecipes.h"

namespace {

void BM_MixBlock(benchmark::State& state) {
  engine::Mixer mixer;
  const auto engineLoop = engine::SynthesizeClip("EngineLoop");
  const auto music = engine::SynthesizeClip("Music_3");
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    const engine::SourceId source = mixer.CreateSource();
    mixer.SetSourcePitch(source, 1.0f + 0.07f * static_cast<float>(i));  // off-rate voices take the interpolating path
    mixer.Play(source, i % 4 == 0 ? music : engineLoop, {.volume = 0.2f, .loop = true});
  }
  constexpr int kFrames = 512;
  std::vector<float> block(2 * kFrames);
  for (auto _ : state) {
    mixer.Mix(block.data(), kFrames);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// Every clip except the music, built from scratch (the library's cache is bypassed).
void BM_SynthesizeEffects(benchmark::State& state) {
  using namespace engine::synth;
  for (auto _ : state) {
    for (auto* make : {ButtonClick, ScrollTick, CoinPickup, Purchase, PurchaseFailed, Transition, CameraFlash, Star,
                       Checkpoint, Parking, EngineStart, EngineLoop, GearSwitch, ReverseBeep, Impact, GlassBreaking,
                       ThunderClap, LevelWin}) {
      benchmark::DoNotOptimize(make().frames());
    }
    for (int v = 1; v <= 3; ++v) {
      benchmark::DoNotOptimize(Horn(v).frames() + WinJingle(v).frames() + FailJingle(v).frames() +
                               Woosh(v).frames() + Alert(v).frames());
    }
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::synth::Music(static_cast<int>(state.range(0))).frames());
}
BENCHMARK(BM_SynthesizeMusic)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
