// Path guidance: the guide line, the marker colours, the running arrows and the ground arrow.
#include "game/parking/PathGuidance.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {
// Drives the guidance objects of a level from distances and timers. DrawPath and PathColorChanger
// measure against the vehicle the GameManager has selected at that moment, asked for anew through
// Vehicle(), while GroundDirectionArrow measures against its own target transform. These three
// thin out their Update() by frame count through Due(). MovingArrows and the blinking of the line
// run instead as sequences begun in Start(), and without a selected vehicle the line is still
// drawn but no marker moves or changes colour.
engine::SceneObject* Vehicle() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->selectedVehicle.get() : nullptr;
}
// With an interval of 3, frames 0, 3, 6 and so on pass. Zero or a negative interval passes every
// frame, and testing that first keeps the modulo from dividing by zero.
bool Due(const engine::Time& t, int interval) { return interval <= 0 || t.frameCount % interval == 0; }
}  // namespace

void DrawPath::Start() {
  if (!lineRenderer) return;
  // The count is set once, here, while Update() walks `points` at its present size: code that
  // resizes `points` later has to set the count again.
  lineRenderer->SetPositionCount(static_cast<int>(points.size()));
  // The line's own copy: blinking it must not touch other lines that share the asset.
  if (lineRenderer->material) lineRenderer->material = std::make_shared<engine::Material>(*lineRenderer->material);
  material = lineRenderer->material;
  // A false flag leaves the renderer's own setting as it is; it does not switch world space off.
  if (useWorldSpace) lineRenderer->useWorldSpace = true;
  StartSequence(MaterialBlinker());
}

void DrawPath::Update() {
  if (!lineRenderer || !Due(time(), interval)) return;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    // Must be set before the call below, because ReachPoint() reads it to spare the final marker.
    isLast = i == static_cast<int>(points.size()) - 1;
    ReachPoint(i);
    // Written after ReachPoint(), so a marker that has just moved is drawn at its new place in the
    // same pass. An empty slot keeps the line position it had.
    if (points[i]) lineRenderer->SetPosition(i, points[i]->position() + engine::Vec3(0, PathHeightOffset, 0));
  }
}

// Moves the marker itself, not just the line, onto the vehicle once it is within `distance`. From
// then on the marker is dragged along: at a distance of 2, a vehicle that moves 1.5 between two
// passes still takes it along, one that jumps 3 leaves it behind. The last marker stays put, so
// the goal end of the line is fixed.
void DrawPath::ReachPoint(int i) {
  engine::SceneObject* vehicle = Vehicle();
  if (isLast || !vehicle || !points[i]) return;
  const engine::Vec3 v = vehicle->transform().position();
  if (glm::distance(v, points[i]->position()) <= distance) points[i]->SetPosition(v);
}

// Alternates white and half grey, one second each. `blinkPath` is tested once per round: clearing
// it lets the current round finish, and the closing white keeps the line from staying grey. If the
// flag is false when the sequence begins, it ends at once and setting the flag later does not
// revive it.
engine::Sequence DrawPath::MaterialBlinker() {
  while (blinkPath) {
    if (material) material->SetColor(engine::Color{1, 1, 1, 1});
    co_await engine::Wait(1);
    if (material) material->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 1});
    co_await engine::Wait(1);
    if (material) material->SetColor(engine::Color{1, 1, 1, 1});
  }
}

void PathColorChanger::Start() {
  renderer_ = GetComponent<engine::MeshRenderer>();
  ColorChanger(startColor);
}

void PathColorChanger::Update() {
  engine::SceneObject* vehicle = Vehicle();
  if (!vehicle || !Due(time(), interval)) return;
  const float d = glm::distance(vehicle->transform().position(), transform().position());
  // Exactly `distance` still counts as near. Beyond it, a marker without the change-back flag
  // keeps the colour it was last given.
  if (d <= distance) ColorChanger(changeToColor);
  else if (changeBackToDefaultAtDistance) ColorChanger(startColor);
}

void PathColorChanger::ColorChanger(const engine::Color& _color) {
  if (!renderer_) return;
  if (auto m = renderer_->material()) m->SetColor(_color);
}

void MovingArrows::Start() { StartSequence(Load()); }

// Compares objects, not slots. If `shown` is empty nothing matches, so the other arrows go off and
// that step of the run is blank.
void MovingArrows::ShowOnly(const engine::Ref<engine::SceneObject>& shown) {
  for (const auto* a : {&one, &two, &three}) {
    if (*a) (*a)->SetActive(a->get() == shown.get());
  }
}

engine::Sequence MovingArrows::Load() {
  // One pass after another, for as long as the object is active (deactivating it stops the sequence). A loop
  // rather than each pass starting the next, which a compiler takes for endless recursion.
  for (;;) {
    ShowOnly(one);
    co_await engine::Wait(speed);
    ShowOnly(two);
    co_await engine::Wait(speed);
    ShowOnly(three);
    co_await engine::Wait(speed);
  }
}

// Taken once: distances are measured from where the arrow stood at the start, even if it is moved
// later.
void GroundDirectionArrow::Start() { selfTrans_ = transform().position(); }

void GroundDirectionArrow::Update() {
  if (!targetTrans || !material || !Due(time(), interval)) return;
  const float d = glm::distance(targetTrans->position(), selfTrans_);
  // With thresholds 20 and 5, a target 25 away gives 1, one 3 away gives -1, and one 12 away
  // leaves before the material is touched.
  if (d > distance.x) {
    b_ = 1;
  } else if (d < distance.y) {
    b_ = -1;
  } else {
    return;  // between the thresholds the arrow keeps its last look
  }
  const float t = static_cast<float>(time().time);
  // The scale circles with radius 0.5 around (b_, b_). Each component stays within 0.5 to 1.5 for
  // 1 and within -1.5 to -0.5 for -1, so it never reaches zero, and the negative sign mirrors the
  // texture.
  material->mainTextureScale = {std::cos(t) * 0.5f + b_, std::sin(t) * 0.5f + b_};
}

}  // namespace parkwell

template <>
struct engine::EnumNames<parkwell::RendererDropDown> {
  static constexpr std::pair<const char*, parkwell::RendererDropDown> values[] = {
      {"Sprite", parkwell::RendererDropDown::Sprite}, {"MeshRenderer", parkwell::RendererDropDown::MeshRenderer}};
};

namespace parkwell {

// `material`, `isLast` and `interval` are not registered; Start() and Update() fill the first two.
ENGINE_REGISTER_TYPE(DrawPath) {
  type.Field("lineRenderer", &DrawPath::lineRenderer);
  type.Field("points", &DrawPath::points);
  type.Field("PathHeightOffset", &DrawPath::PathHeightOffset);
  type.Field("distance", &DrawPath::distance);
  type.Field("useWorldSpace", &DrawPath::useWorldSpace);
  type.Field("blinkPath", &DrawPath::blinkPath);
}

ENGINE_REGISTER_TYPE(PathColorChanger) {
  type.Field("Renderer", &PathColorChanger::Renderer);
  type.Field("distance", &PathColorChanger::distance);
  type.Field("changeBackToDefaultAtDistance", &PathColorChanger::changeBackToDefaultAtDistance);
  type.Field("startColor", &PathColorChanger::startColor);
  type.Field("changeToColor", &PathColorChanger::changeToColor);
}

ENGINE_REGISTER_TYPE(MovingArrows) {
  type.Field("one", &MovingArrows::one);
  type.Field("two", &MovingArrows::two);
  type.Field("three", &MovingArrows::three);
  type.Field("speed", &MovingArrows::speed);
}

ENGINE_REGISTER_TYPE(GroundDirectionArrow) {
  type.Field("targetTrans", &GroundDirectionArrow::targetTrans);
  type.Field("material", &GroundDirectionArrow::material);
  type.Field("distance", &GroundDirectionArrow::distance);
}

}  // namespace parkwell
