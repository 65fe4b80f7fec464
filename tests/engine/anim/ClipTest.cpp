// Clips: curve shapes, what each kind of curve writes to the object tree, and load errors with their place.
#include <gtest/gtest.h>

#include "AnimFixtures.h"
#include "engine/anim/Anim.h"
#include "engine/core/LoadError.h"
#include "engine/resources/Validate.h"
#include "support/Harness.h"

using animfixtures::ClipFromJson;
using animfixtures::Dial;
using engine::Vec3;
using engine::Vec4;
using testing_support::Harness;
using testing_support::TempAssets;

namespace {

// Keys hold four components whatever they animate. A single number goes into x, which is why the
// curve tests read x from the result.
engine::Keyframe Key(float t, float v, engine::TangentMode mode) {
  engine::Keyframe k;
  k.time = t;
  k.value = Vec4(v, 0, 0, 0);
  k.tangent = mode;
  return k;
}

}  // namespace

TEST(AnimationCurve, LinearKeysInterpolateStraightAndHoldOutsideTheirRange) {
  using engine::TangentMode;
  // The spans differ in length, so time is measured within each span: 2 is half way from 1 to 3
  // and gives 5 on the way from 10 to 0. At -1 and 7 the curve holds its first and last key.
  engine::AnimationCurve c({Key(0, 0, TangentMode::Linear), Key(1, 10, TangentMode::Linear),
                            Key(3, 0, TangentMode::Linear)});
  EXPECT_FLOAT_EQ(c.Evaluate(-1).x, 0);
  EXPECT_NEAR(c.Evaluate(0.25f).x, 2.5f, 1e-5);
  EXPECT_FLOAT_EQ(c.Evaluate(1).x, 10);
  EXPECT_NEAR(c.Evaluate(2).x, 5, 1e-5);
  EXPECT_FLOAT_EQ(c.Evaluate(7).x, 0);
}

TEST(AnimationCurve, SmoothKeysEaseAtTheEndsAndPassThroughEveryKey) {
  using engine::TangentMode;
  // The ease is symmetric, so the middle is still 0.5, while the value lags behind a straight line
  // near the start and runs ahead of it near the end.
  engine::AnimationCurve c({Key(0, 0, TangentMode::Smooth), Key(1, 1, TangentMode::Smooth)});
  EXPECT_NEAR(c.Evaluate(0.5f).x, 0.5f, 1e-5);
  EXPECT_LT(c.Evaluate(0.1f).x, 0.1f) << "eases out of the first key";
  EXPECT_GT(c.Evaluate(0.9f).x, 0.9f) << "eases into the last key";
  engine::AnimationCurve bump({Key(0, 0, TangentMode::Smooth), Key(1, 4, TangentMode::Smooth),
                               Key(2, 0, TangentMode::Smooth)});
  EXPECT_FLOAT_EQ(bump.Evaluate(1).x, 4);
  EXPECT_LE(bump.Evaluate(0.9f).x, 4) << "a peak key with neighbours on both sides is flat, never overshooting";
}

TEST(AnimationCurve, SteppedCurveHoldsEachKeyUntilTheNext) {
  // The last argument makes the whole curve stepped and overrides the smooth tangents of its keys.
  // A key takes effect at exactly its own time: 0.99 still gives 0, 1 gives 1.
  engine::AnimationCurve c({Key(0, 0, engine::TangentMode::Smooth), Key(1, 1, engine::TangentMode::Smooth)}, true);
  EXPECT_FLOAT_EQ(c.Evaluate(0.99f).x, 0);
  EXPECT_FLOAT_EQ(c.Evaluate(1).x, 1);
}

TEST(AnimationClipSampling, WritesEveryKindOfCurveToItsObject) {
  Harness h;
  // Paths are relative to the object the pose is applied to: no path means that object, and
  // "Arm/Tip" goes down two levels. Curves without tangents use the default, which still meets the
  // halfway value at t = 1.
  auto clip = ClipFromJson(R"({
    "curves": [
      {"property": "position", "tangents": "linear", "keys": [[0, [0, 0, 0]], [2, [4, 0, -2]]]},
      {"path": "Arm", "property": "rotation", "tangents": "linear", "keys": [[0, [0, 0, 0]], [2, [0, 90, 0]]]},
      {"path": "Arm/Tip", "property": "scale", "keys": [[0, [1, 1, 1]], [2, [3, 3, 3]]]},
      {"path": "Lamp", "property": "active", "keys": [[0, false], [1, true]]},
      {"path": "Lamp", "component": "Dial", "property": "level", "tangents": "linear", "keys": [[0, 0], [2, 8]]},
      {"path": "Lamp", "component": "Dial", "property": "tint", "keys": [[0, "#FF0000"], [2, [0, 0, 1]]]}
    ]})");
  EXPECT_FLOAT_EQ(clip->length, 2) << "the length defaults to the last key";
  engine::SceneObject* root = h.Create("Root");
  engine::SceneObject* arm = h.Create("Arm", root);
  engine::SceneObject* tip = h.Create("Tip", arm);
  engine::SceneObject* lamp = h.Create("Lamp", root);
  auto* dial = lamp->AddComponent<Dial>();

  engine::PoseBlender pose;
  // Sample collects values in the pose, and nothing in the tree changes until Apply. At 0.5 s the
  // active curve still holds its first key, so the lamp is switched off.
  clip->Sample(0.5f, 1, pose);
  pose.Apply(*root);
  EXPECT_FALSE(lamp->activeSelf());
  // The same pose serves again: the first sample does not mix into the second, or x would not be
  // exactly 2. The lamp is found while inactive, so a clip can switch it back on.
  clip->Sample(1, 1, pose);
  pose.Apply(*root);
  EXPECT_EQ(root->transform().localPosition(), Vec3(2, 0, -1));
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 45, 1e-3);
  EXPECT_NEAR(tip->transform().localScale().x, 2, 1e-5);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(dial->level, 4);
  // Half way between red and blue, the red part has dropped from 1 to 0.5.
  EXPECT_FLOAT_EQ(dial->tint.x, 0.5f);
  EXPECT_FLOAT_EQ(dial->tint.w, 1) << "a colour written as #RRGGBB is opaque";
}

TEST(AnimationClipSampling, AMissingPathIsSkippedAndOtherCurvesStillApply) {
  Harness h;
  // The curve with no target comes first, so it would show if a failed lookup ended the whole
  // Apply.
  auto clip = ClipFromJson(R"({"curves": [
      {"path": "Gone", "property": "position", "keys": [[0, [1, 1, 1]]]},
      {"property": "position", "keys": [[0, [5, 0, 0]]]}]})");
  engine::SceneObject* root = h.Create("Root");
  engine::PoseBlender pose;
  clip->Sample(0, 1, pose);
  pose.Apply(*root);
  EXPECT_EQ(root->transform().localPosition(), Vec3(5, 0, 0));
}

TEST(AnimationClipLoading, BadFilesNameTheirPlaceAndTheProblem) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // A path ends at the faulty value: in /curves/0/keys/0/1 the last 1 is the value of the first
  // key, after its time, and it has two numbers where a position takes three. The last case is not
  // valid JSON, so its place is a text line instead. "volume" fails although Dial is known,
  // because just "level" and "tint" were registered for animation.
  const Case cases[] = {
      {R"({"curves": [{"property": "position", "keys": [[0, [1, 2]]]}]})", "/curves/0/keys/0/1"},
      {R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "/curves/0/property"},
      {R"({"curves": [{"property": "position", "keys": []}]})", "/curves/0/keys: expected a non-empty array"},
      {R"({"curves": [{"property": "active", "keys": [[1, true], [0.5, false]]}]})",
       "/curves/0/keys/1: keys must be in ascending time"},
      {R"({"curves": [{"component": "Nope", "property": "x", "keys": [[0, 1]]}]})",
       "/curves/0/component: unknown component type 'Nope'"},
      {R"({"curves": [{"component": "Dial", "property": "volume", "keys": [[0, 1]]}]})",
       "'volume' of Dial cannot be animated"},
      {R"({"curves": [{"property": "scale", "tangents": "wavy", "keys": [[0, [1, 1, 1]]]}]})", "/curves/0/tangents"},
      {R"({"events": [{"time": 1}]})", "/events/0: an event needs a \"time\" and a \"function\""},
      {R"({"events": [{"time": 1, "function": "Count", "int": 1, "string": "x"}]})", "one argument at most"},
      {R"({"length": 0.5, "events": [{"time": 1, "function": "Ping"}]})", "/length: the length ends before"},
      {R"({"loop": "yes"})", "/loop: expected"},
      {R"({"curvs": []})", "/curvs: unknown key 'curvs'"},
      {R"({"curves": [}")", "line 1"},
  };
  for (const Case& c : cases) {
    // An empty message means that nothing was thrown, and it fails both checks below.
    std::string message;
    try {
      ClipFromJson(c.json, "Animations/Bad");
    } catch (const engine::LoadError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.json << "\n  gave: " << message;
    // Comparing with position 0 requires the message to begin with the file, so the reader learns
    // first which asset to open.
    EXPECT_EQ(message.rfind("assets/Animations/Bad.json", 0), 0u) << message;
  }
}

TEST(AnimationClipLoading, ClipsLoadFromTheAnimationsFolderAndPassTheAssetCheck) {
  TempAssets assets;
  // The length is given because the last key is at 0.5 s; without it the loop would turn over
  // there, and the lamp would have no time off.
  assets.Write("Animations/Blink.json",
               R"({"loop": true, "curves": [{"path": "Lamp", "property": "active", "keys": [[0, true], [0.5, false]]}],
                   "length": 1})");
  assets.Write("Animations/Broken.json", R"({"curves": [{"property": "position"}]})");
  Harness h;
  engine::Resources& resources = h.UseAssets(assets.root());
  auto clip = resources.assets().Load<engine::AnimationClip>("Animations/Blink");
  ASSERT_TRUE(clip);
  // The clip is loaded by its path under the assets folder, but its name is the last part alone.
  EXPECT_EQ(clip->name(), "Blink");
  EXPECT_TRUE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 1);
  const engine::ValidationReport report = engine::ValidateAllAssets(resources);
  // The one problem is the curve without keys in Broken, so Blink has passed the same check.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("assets/Animations/Broken.json: /curves/0"), std::string::npos)
      << report.problems[0];
}
