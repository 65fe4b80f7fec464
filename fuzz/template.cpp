// Fuzzes the template and scene loader: the input is instantiated as a template beside the shipped ones, then
// loaded as a scene, each followed by a few frames, so what a broken file builds also gets to run.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

namespace {

constexpr int kFrames = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Overlay().Write("Fuzz/Input.json", data, size);
  {
    testing_support::Harness h;
    h.UseAssets(fuzzing::Overlay().root());
    engine::Instantiate(h.world(), "Fuzz/Input");
    h.Step(kFrames);
  }
  fuzzing::Overlay().Write("scenes/Fuzz.json", data, size);
  {
    testing_support::Harness h;
    h.UseAssets(fuzzing::Overlay().root());
    if (h.scenes().LoadSceneNow("Fuzz")) h.Step(kFrames);
  }
  return 0;
}
