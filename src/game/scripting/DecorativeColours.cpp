// Rainbow cycle and colour pulse.
#include "game/scripting/DecorativeColours.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/scripting/FrameInterval.h"

namespace parkwell {

namespace {
constexpr float kRainbowStep = 0.001f;  // of the way to the next colour, per frame
}  // namespace

// The table is built on the first call and shared by every later one. Callers get a read-only
// reference, and Start copies it into `colors`.
const std::vector<Color32>& Rainbow::RainbowTable() {
  static const std::vector<Color32> table = {
      {255, 0, 0, 255}, {255, 165, 0, 255}, {255, 255, 0, 255},   {0, 255, 0, 255},
      {0, 0, 255, 255}, {75, 0, 130, 255},  {238, 130, 238, 255},
  };
  return table;
}

void Rainbow::Start() {
  auto* meshRenderer = GetComponent<engine::MeshRenderer>();
  mt = meshRenderer ? meshRenderer->material() : nullptr;
  colors = RainbowTable();
  if (!mt) {
    engine::log::Error("{}: Rainbow needs a mesh renderer with a material on its object", sceneObject().path());
    return;
  }
  StartSequence(Cycle());
}

// The colour index and the blend factor live inside the sequence, so they carry over from frame to
// frame and start again from red only when a new sequence is started.
engine::Sequence Rainbow::Cycle() {
  const std::size_t count = RainbowTable().size();
  std::size_t i = 0;
  float f = 0;
  for (;;) {
    // Both are public fields and are tested again each frame. A list shorter than the table would
    // be indexed past its end, so colouring pauses while the counting goes on.
    if (mt && colors.size() >= count) {
      // The remainder closes the circle: at index 6 violet blends towards entry 7 % 7 = 0, which
      // is red.
      mt->SetColor(engine::Lerp(colors[i % count].ToColor(), colors[(i + 1) % count].ToColor(), f));
    }
    co_await engine::NextFrame{};
    f += kRainbowStep;
    // The next blend starts at the colour this one was reaching, so resetting the factor makes no
    // visible jump.
    if (f >= 1) {
      ++i;
      f = 0;
    }
  }
}

void LerpColors::Start() {
  renderer = GetComponent<engine::MeshRenderer>();
  engine::MaterialPtr material = renderer ? renderer->material() : nullptr;
  if (!material) {
    engine::log::Error("{}: LerpColors needs a mesh renderer with a material on its object", sceneObject().path());
    return;
  }
  // Read before Update tints the material. Taken later, the pulse would start from an already
  // blended colour.
  defaultColor = material->color();
}

void LerpColors::Update() {
  if (!OnIntervalFrame(time().frameCount, interval) || !renderer) return;
  engine::MaterialPtr material = renderer->material();
  if (!material) return;
  // Without a duration there is no pulse to follow: the colour rests at `newColor`.
  const float t =
      duration > 0 ? engine::Clamp01(engine::PingPong(static_cast<float>(time().time), duration) / duration) : 1.0f;
  // The factor comes from the clock and not from a count of updates, so skipped frames make the
  // pulse coarser but not slower. With a duration of 5, at 7 s the ping-pong value is 3 and the
  // factor 0.6.
  material->SetColor(engine::Lerp(defaultColor, newColor, t));
}

ENGINE_REGISTER_TYPE(Color32) {
  type.Field("r", &Color32::r);
  type.Field("g", &Color32::g);
  type.Field("b", &Color32::b);
  type.Field("a", &Color32::a);
}

ENGINE_REGISTER_TYPE(Rainbow) {
  type.Field("mt", &Rainbow::mt);
  type.Field("colors", &Rainbow::colors);
}

ENGINE_REGISTER_TYPE(LerpColors) {
  type.Field("defaultColor", &LerpColors::defaultColor);
  type.Field("newColor", &LerpColors::newColor);
  type.Field("duration", &LerpColors::duration);
  type.Field("renderer", &LerpColors::renderer);
  type.Field("interval", &LerpColors::interval);
}

}  // namespace parkwell
