// Decorative effects: the rainbow cycle, the colour pulse, the swing, the spin, turning with the player's vehicle
// and the random exercises.
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/scripting/DecorativeColours.h"
#include "game/scripting/DecorativeMotion.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

using testing_support::Harness;

namespace {

// A scenery object with a mesh renderer whose shared material has `colour`.
engine::MeshRenderer* Painted(Harness& h, engine::Color colour) {
  // A new material for each call, so that a component which recolours it can't affect another
  // object.
  auto material = std::make_shared<engine::Material>();
  material->SetColor(colour);
  auto* renderer = h.Create("Scenery")->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

// The default tolerance of 0.001 is about a quarter of one step in an eight-bit channel, so
// neighbouring colours can't be confused.
void ExpectColour(engine::Color c, float r, float g, float b, float a = 1, float tolerance = 1e-3f) {
  EXPECT_NEAR(c.r, r, tolerance);
  EXPECT_NEAR(c.g, g, tolerance);
  EXPECT_NEAR(c.b, b, tolerance);
  EXPECT_NEAR(c.a, a, tolerance);
}

// Progress is counted in frames: the same frame counts give the same colours at 60 and at 10
// frames a second.
TEST(Rainbow, StepsAThousandthOfTheWayPerFrameWhateverTheFrameTime) {
  for (float frameTime : {1.0f / 60, 1.0f / 10}) {
    SCOPED_TRACE(frameTime);
    Harness h;
    auto* renderer = Painted(h, engine::Color::Black());
    auto* rainbow = renderer->sceneObject().AddComponent<parkwell::Rainbow>();
    // The first frame only sets up the cycle at red, so the blend is counted from the frame after
    // it. The next 500 frames bring it to 0.5, where green is half of orange's 165, or 82.5.
    h.Step(1, frameTime);
    ASSERT_EQ(rainbow->colors.size(), 7u);
    EXPECT_EQ(rainbow->mt, renderer->sharedMaterial()) << "its renderer's own copy";
    ExpectColour(rainbow->mt->color(), 1, 0, 0);
    h.Step(500, frameTime);
    ExpectColour(rainbow->mt->color(), 1, 82.5f / 255, 0);  // halfway from red to orange
    h.Step(1000, frameTime);
    // After 1500 frames of blending, green lies midway between 165 and 255. The wider tolerance
    // allows for the rounding that builds up as the fraction is summed.
    ExpectColour(rainbow->mt->color(), 1, 210 / 255.0f, 0, 1, 2e-3f);  // halfway from orange to yellow
  }
}

TEST(Rainbow, CyclesFromVioletBackToRed) {
  Harness h;
  auto* rainbow = Painted(h, engine::Color::Black())->sceneObject().AddComponent<parkwell::Rainbow>();
  // One frame of setup, six blends of 1000 frames to get from the first of the seven colours to
  // the last, and half of the blend that closes the circle.
  h.Step(1 + 6 * 1000 + 500);
  // Halfway from violet to red, give or take the few frames that the fraction summed in single precision gains
  // or loses over six colours.
  ExpectColour(rainbow->mt->color(), 246.5f / 255, 65 / 255.0f, 119 / 255.0f, 1, 0.015f);
}

TEST(Rainbow, WithoutAMeshRendererItReportsAndStaysStill) {
  Harness h;
  auto* rainbow = h.CreateWith<parkwell::Rainbow>("Bare");
  h.Step(3);
  EXPECT_FALSE(rainbow->mt);
  // The cycle runs as a sequence in the world, so a count of zero shows that it was never started
  // or has ended, and not merely that it has nothing to paint.
  EXPECT_EQ(h.world().runningSequenceCount(), 0);
}

TEST(LerpColors, PulsesBetweenItsColoursOnlyOnEveryIntervalFrame) {
  Harness h;
  const engine::Color from{0.2f, 0.4f, 0.6f, 1};
  const engine::Color to{1, 0, 0, 1};
  auto* renderer = Painted(h, from);
  auto* pulse = renderer->sceneObject().AddComponent<parkwell::LerpColors>();
  // Only the far end of the pulse is set; the near end is taken from the material the object
  // already has.
  pulse->newColor = to;
  std::set<int> changedOn;
  engine::Color last = from;
  for (int i = 0; i < 30; ++i) {
    h.Step();
    const engine::Color now = renderer->sharedMaterial()->color();
    // Keeps the remainder of each frame on which the colour changed. The expected set holding just
    // 0 proves two things: the colour did change, and never between interval frames.
    if (now != last) changedOn.insert(h.time().frameCount % pulse->interval);
    last = now;
  }
  EXPECT_EQ(pulse->defaultColor, from);
  EXPECT_EQ(changedOn, (std::set<int>{0}));
  // Rising for five seconds, then falling for five.
  for (double at : {2.5, 7.5}) {
    // After reaching the wanted time, the loop goes on to the next multiple of three, because on
    // other frames the material still has an older colour. That is at most two frames, so the time
    // is read again below.
    h.StepSeconds(at - h.time().time);
    while (h.time().frameCount % 3 != 0) h.Step();
    // At 7.5 seconds the ping-pong over 5 gives 2.5, the same half-way point as at 2.5 seconds, so
    // both passes expect about the same colour: 0.6, 0.2, 0.3.
    const float t = engine::PingPong(static_cast<float>(h.time().time), 5) / 5;
    EXPECT_NEAR(t, 0.5f, 0.02f) << at;
    ExpectColour(renderer->sharedMaterial()->color(), 0.2f + 0.8f * t, 0.4f - 0.4f * t, 0.6f - 0.6f * t);
  }
}

TEST(LerpColors, OddSettingsStillGiveAColour) {
  struct Case {
    float duration;
    int interval;
    engine::Color expected;
  };
  // Without a duration the pulse rests at the new colour; an interval below one means every frame.
  for (const Case& c : {Case{0, 3, engine::Color::Red()}, Case{-1, 0, engine::Color::Red()}}) {
    SCOPED_TRACE(c.interval);
    Harness h;
    auto* renderer = Painted(h, engine::Color::Black());
    auto* pulse = renderer->sceneObject().AddComponent<parkwell::LerpColors>();
    pulse->newColor = engine::Color::Red();
    pulse->duration = c.duration;
    pulse->interval = c.interval;
    // Three frames are sure to include a multiple of three, so the row with interval 3 gets its
    // update wherever the count starts.
    h.Step(3);
    EXPECT_EQ(renderer->sharedMaterial()->color(), c.expected);
  }
}

// The sine is mapped from -1..1 to 0..1, so the sign starts half-way along the movement and not at
// its start. With height 4 and a period of 2 seconds it is near 2 at first, 4 at half a second and
// 0 at one and a half.
TEST(Oscillation, SwingsBetweenItsStartAndTheMovementOncePerPeriod) {
  Harness h;
  auto* sign = h.CreateWith<parkwell::Oscillation>("Sign");
  // Set after the component was added, yet used as the start of the swing: the x of 1 checked
  // below shows that the start is not read when the component is added.
  sign->transform().SetPosition({1, 0, 0});
  sign->movementVector = {0, 4, 0};
  // Each begins at the opposite end of the range, so both have to be moved by real positions. The
  // 150 frames cover more than one period, so both ends are reached.
  float highest = 0, lowest = 4;
  for (int i = 0; i < 150; ++i) {
    h.Step();
    const float expected =
        4 * (std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(h.time().time) / 2) * 0.5f + 0.5f);
    const engine::Vec3 at = sign->transform().position();
    ASSERT_NEAR(at.y, expected, 1e-3f) << h.time().time;
    EXPECT_EQ(at.x, 1);
    EXPECT_NEAR(sign->movementFactor, at.y / 4, 1e-5f);
    highest = std::max(highest, at.y);
    lowest = std::min(lowest, at.y);
  }
  EXPECT_GT(highest, 3.99f);
  EXPECT_LT(lowest, 0.01f);
}

// Zero can't be used as a divisor and a negative period has no meaning here. In both cases even
// the half-way offset of a normal swing is left out, and the position stays exactly as set.
TEST(Oscillation, WithoutAPeriodItStaysWhereItIs) {
  for (float period : {0.0f, -1.0f}) {
    Harness h;
    auto* sign = h.CreateWith<parkwell::Oscillation>("Sign");
    sign->transform().SetPosition({1, 2, 3});
    sign->movementVector = {0, 4, 0};
    sign->period = period;
    h.StepSeconds(1);
    EXPECT_EQ(sign->transform().position(), engine::Vec3(1, 2, 3)) << period;
  }
}

TEST(rotateAnyObj, SpinsAboutTheFirstChosenAxisInTheChosenSense) {
  struct Case {
    const char* name;
    bool xx, yy, zz, reverse, forword;
    engine::Vec3 axis;
    float sense;
  };
  // A sense of -1 is a negative angle about the axis, used for forward, and 1 is used for reverse.
  // When several axes are chosen, x comes before y, and forward beats reverse. Without an axis or
  // without a sense there is no turn at all.
  const Case cases[] = {
      {"x forward", true, false, false, false, true, engine::kVecRight, -1},
      {"y reverse", false, true, false, true, false, engine::kVecUp, 1},
      {"z both: forward wins", false, false, true, true, true, engine::kVecForward, -1},
      {"x before y", true, true, false, true, false, engine::kVecRight, 1},
      {"no sense", false, true, false, false, false, engine::kVecUp, 0},
      {"no axis", false, false, false, true, true, engine::kVecUp, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    auto* spin = h.CreateWith<parkwell::rotateAnyObj>("Spinner");
    spin->sceneObject().transform().SetLocalEulerAngles({0, 0, 0});
    spin->xx = c.xx;
    spin->yy = c.yy;
    spin->zz = c.zz;
    spin->reverse = c.reverse;
    spin->forword = c.forword;
    h.Step(30);
    // Uses the time of the fixed steps, not the frame time, because the spin advances with those
    // steps and the two clocks can differ at the end of a frame.
    const float degrees = c.sense * spin->speed * static_cast<float>(h.time().fixedTime);
    const engine::Quat expected = glm::angleAxis(glm::radians(degrees), c.axis);
    // A quaternion and its negative are the same orientation, so the sign of the dot product is
    // dropped; a value near 1 then means equal.
    EXPECT_GT(std::abs(glm::dot(spin->transform().rotation(), expected)), 1 - 1e-5f)
        << "after " << h.time().fixedTime << " s of steps";
  }
}

// The angle in degrees between two orientations.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
  // Rounding can push the dot product of equal orientations just above 1, where acos gives NaN, so
  // it is capped. The factor 2 is there because a quaternion holds half the angle.
  return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// With the vehicle at the origin, the guards at 19 and 21 units lie on either side of the default
// distance limit. The guard copies the vehicle's orientation step by step and does not aim at its
// position.
TEST(LookAtPlayer, TurnsWithANearVehicleOnEveryIntervalFrameOnly) {
  Harness h;
  auto* vehicle = h.Create("Vehicle");
  vehicle->transform().SetEulerAngles({0, 90, 0});
  auto* nearGuard = h.CreateWith<parkwell::LookAtPlayer>("Near");
  nearGuard->transform().SetPosition({0, 0, 19});
  auto* farGuard = h.CreateWith<parkwell::LookAtPlayer>("Far");
  farGuard->transform().SetPosition({0, 0, 21});
  for (auto* guard : {nearGuard, farGuard}) guard->playerTransform = &vehicle->transform();
  float lastAngle = 90;
  // Any twelve frames in a row contain four multiples of three, so there are four turns. Each
  // leaves eleven twelfths of the angle, which takes 90 degrees to about 63.5.
  for (int i = 0; i < 12; ++i) {
    h.Step();
    const float angle = AngleBetween(nearGuard->transform().rotation(), vehicle->transform().rotation());
    if (h.time().frameCount % 3 == 0) {
      EXPECT_LT(angle, lastAngle) << "frame " << h.time().frameCount;
    } else {
      // Exact equality is intended: without a turn the rotation is untouched, so the angle is
      // computed from the same values.
      EXPECT_EQ(angle, lastAngle) << "frame " << h.time().frameCount;
    }
    lastAngle = angle;
  }
  EXPECT_NEAR(lastAngle, 90 * std::pow(1 - 5.0f / 60, 4), 1.5f) << "a twelfth of the way per turn";
  EXPECT_EQ(farGuard->transform().rotation(), engine::Quat(1, 0, 0, 0));
  // Each turn covers a share of what is left, so the guard only approaches the vehicle's
  // orientation. Some hundred more turns bring the difference far below half a degree.
  h.StepSeconds(5);
  EXPECT_LT(AngleBetween(nearGuard->transform().rotation(), vehicle->transform().rotation()), 0.5f);
}

// A suite can't mix TEST and TEST_F, so the case that needs a running game gets a suite name of
// its own.
class LookAtSpawnedVehicle : public game_tests::GameplayFixture {};

TEST_F(LookAtSpawnedVehicle, TakesTheVehicleTheManagerSpawned) {
  Start(0, 0);
  // The transform is left unset, so after one frame it can only have come from the game manager.
  auto* guard = h.CreateWith<parkwell::LookAtPlayer>("Guard");
  h.Step();
  ASSERT_TRUE(guard->playerTransform);
  EXPECT_EQ(guard->playerTransform.get(), &gm->selectedVehicle->transform());
}

// There is no game manager in this world and no transform is set, so several interval frames pass
// without a target to turn to.
TEST(LookAtPlayer, WithoutAVehicleItReportsAndStaysStill) {
  Harness h;
  auto* guard = h.CreateWith<parkwell::LookAtPlayer>("Guard");
  h.Step(6);
  EXPECT_FALSE(guard->playerTransform);
  EXPECT_EQ(guard->transform().rotation(), engine::Quat(1, 0, 0, 0));
}

// A figure whose animator goes from "Idle" to "Exercising" when "exercise" fires.
engine::Animator* Figure(Harness& h) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters.push_back(
      {"exerciseIndex", engine::StringToHash("exerciseIndex"), engine::ParameterType::Int, 0});
  controller->parameters.push_back({"exercise", engine::StringToHash("exercise"), engine::ParameterType::Trigger, 0});
  controller->states.push_back({"Idle", engine::StringToHash("Idle"), 0, nullptr, 1, true});
  controller->states.push_back({"Exercising", engine::StringToHash("Exercising"), 0, nullptr, 1, true});
  // States and parameters are referred to by position: the destination 1 is "Exercising" and the
  // condition's 1 is "exercise". Changing the order of the entries above would make the transition
  // point elsewhere.
  controller->transitions.push_back({-1, 1, {{1, engine::ConditionMode::If, 0}}, false, 1, 0});
  auto* animator = h.Create("Figure")->AddComponent<engine::Animator>();
  animator->controller = controller;
  return animator;
}

TEST(PlayRandomAnimation, FiresTheFirstExerciseAfterItsTime) {
  Harness h;
  auto* animator = Figure(h);
  // A value the component would not choose, so the 0 read later must have been written by it and
  // can't be the parameter's default.
  animator->SetInteger("exerciseIndex", 5);
  auto* figure = animator->sceneObject().AddComponent<parkwell::PlayRandomAnimation>();
  // The default wait ends between 9.9 and 10.1 seconds. The figure is still idle just before,
  // which shows that no exercise fires at the start.
  h.StepSeconds(9.9);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  h.StepSeconds(0.2);
  EXPECT_EQ(figure->animator.get(), animator);
  EXPECT_EQ(animator->GetInteger("exerciseIndex"), 0) << "one exercise: always the first";
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Exercising"));
}

TEST(PlayRandomAnimation, PicksAmongAllItsExercises) {
  Harness h;
  auto* animator = Figure(h);
  auto* figure = animator->sceneObject().AddComponent<parkwell::PlayRandomAnimation>();
  // A wait of about three frames gives roughly 75 to 100 picks in 300 frames, so missing one of
  // the four by chance is next to impossible.
  figure->animationTime = 0.05f;
  figure->totalAnimations = 4;
  std::set<int> picked;
  for (int i = 0; i < 300; ++i) {
    h.Step();
    picked.insert(animator->GetInteger("exerciseIndex"));
  }
  // The parameter starts at 0, so the 0 alone proves little. The rest shows that every other index
  // comes up and that the total, 4, is never picked itself.
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3}));
}

// The sequence that waits for the next exercise must not keep running when there is nothing to
// animate.
TEST(PlayRandomAnimation, WithoutAnAnimatorItReportsAndWaitsForNothing) {
  Harness h;
  h.CreateWith<parkwell::PlayRandomAnimation>("Statue");
  h.Step(2);
  EXPECT_EQ(h.world().runningSequenceCount(), 0);
}

TEST(DecorativeEffects, AreSetUpFromATemplateByTheirFieldNames) {
  testing_support::TempAssets assets;
  assets.Write("Materials/Sign.json", R"({"shader": "Standard", "color": [0.1, 0.3, 0.75, 1]})");
  // The colour components come after the renderer and the exercises after the animator, so the
  // component each of them works with is on the same object.
  assets.Write("Props/Sign.json", R"({"name": "Sign", "components": [
      {"type": "MeshRenderer", "mesh": "Builtin/Box", "materials": ["Materials/Sign"]},
      {"type": "Oscillation", "movementVector": [0, 0.3, 0], "period": 3},
      {"type": "rotateAnyObj", "yy": true, "reverse": true, "speed": 30},
      {"type": "LerpColors", "newColor": [1, 0, 0, 1], "duration": 2, "interval": 1},
      {"type": "LookAtPlayer", "distance": 8, "lerpDuration": 2, "interval": 4},
      {"type": "Animator"},
      {"type": "PlayRandomAnimation", "animationTime": 4, "totalAnimations": 3},
      {"type": "Rainbow"}]})");
  Harness h;
  h.UseAssets(assets.root());
  engine::SceneObject* sign = engine::Instantiate(h.world(), "Props/Sign");
  ASSERT_TRUE(sign);
  const auto* swing = sign->GetComponent<parkwell::Oscillation>();
  EXPECT_EQ(swing->movementVector, engine::Vec3(0, 0.3f, 0));
  EXPECT_EQ(swing->period, 3);
  const auto* spin = sign->GetComponent<parkwell::rotateAnyObj>();
  // The template names only one axis and one sense, so the other sense keeps its default of false.
  EXPECT_TRUE(spin->yy && spin->reverse && !spin->forword);
  EXPECT_EQ(spin->speed, 30);
  const auto* pulse = sign->GetComponent<parkwell::LerpColors>();
  EXPECT_EQ(pulse->newColor, engine::Color::Red());
  EXPECT_EQ(pulse->duration, 2);
  EXPECT_EQ(pulse->interval, 1);
  const auto* look = sign->GetComponent<parkwell::LookAtPlayer>();
  EXPECT_EQ(look->distance, 8);
  EXPECT_EQ(look->lerpDuration, 2);
  EXPECT_EQ(look->interval, 4);
  const auto* exercise = sign->GetComponent<parkwell::PlayRandomAnimation>();
  EXPECT_EQ(exercise->animationTime, 4);
  EXPECT_EQ(exercise->totalAnimations, 3);
  h.Step(2);
  EXPECT_TRUE(sign->GetComponent<parkwell::Rainbow>()->mt);
  // The pulse and the rainbow paint the same object. The colour from the template is still the
  // pulse's resting colour, so the pulse read it before the rainbow put its red there.
  EXPECT_EQ(pulse->defaultColor, (engine::Color{0.1f, 0.3f, 0.75f, 1}));
}

}  // namespace
