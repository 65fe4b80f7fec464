// The legacy Animation player: playing named clips, cross-fades, wrap modes and automatic play.
#include <gtest/gtest.h>

#include "AnimFixtures.h"
#include "engine/anim/Anim.h"
#include "support/Harness.h"

using animfixtures::ClipFromJson;
using testing_support::Harness;
using testing_support::TempAssets;

namespace {

// x runs 0 -> 10 over one second ("Slide"), or sits at 100 ("Park").
class LegacyAnimationTest : public ::testing::Test {
 protected:
  // Park needs its explicit length because a clip's length otherwise defaults to its last key,
  // which here is at 0.
  LegacyAnimationTest() {
    barrier = h.Create("Barrier");
    player = barrier->AddComponent<engine::Animation>();
    player->AddClip(ClipFromJson(R"({"curves": [{"property": "position", "tangents": "linear",
        "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]})", "Animations/Slide"), "Slide");
    player->AddClip(ClipFromJson(R"({"length": 1, "curves": [{"property": "position", "keys": [[0, [100, 0, 0]]]}]})",
                                 "Animations/Park"), "Park");
  }
  float X() const { return barrier->transform().localPosition().x; }
  // Frames of 0.1 s make ten steps one full pass of either clip, and move Slide by 1 in x each.
  void Step(int frames = 1) { h.Step(frames, 0.1f); }

  Harness h;
  engine::SceneObject* barrier;
  engine::Animation* player;
};

}  // namespace

TEST_F(LegacyAnimationTest, PlayRunsOneClipAloneAndReportsWhatIsPlaying) {
  EXPECT_FALSE(player->isPlaying());
  // An unknown name returns false instead of throwing.
  EXPECT_FALSE(player->Play("Missing"));
  ASSERT_TRUE(player->Play("Slide"));
  Step(3);
  EXPECT_NEAR(X(), 3, 1e-4);
  EXPECT_TRUE(player->IsPlaying("Slide"));
  // Play replaces the running clip at once: Slide is already reported as stopped before another
  // frame has run, and the pose follows on the next step.
  player->Play("Park");
  EXPECT_FALSE(player->IsPlaying("Slide"));
  Step();
  EXPECT_FLOAT_EQ(X(), 100);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(LegacyAnimationTest, CrossFadeBlendsOverItsTimeThenStopsTheOldClip) {
  player->Play("Park");
  Step();
  // Unlike Play, a cross-fade keeps the old clip running, so both names count as playing from the
  // call on.
  player->CrossFade("Slide", 0.5f);
  EXPECT_TRUE(player->IsPlaying("Park"));
  EXPECT_TRUE(player->IsPlaying("Slide"));
  Step();  // weights 0.8 / 0.2; slide at x = 1
  EXPECT_NEAR(X(), 0.8f * 100 + 0.2f * 1, 1e-3);
  // With the step above, this makes five frames, the full 0.5 s of the fade. Slide is then at x =
  // 5 with full weight, and Park has been stopped.
  Step(4);
  EXPECT_NEAR(X(), 5, 1e-3);
  EXPECT_FALSE(player->IsPlaying("Park"));
  EXPECT_TRUE(player->IsPlaying("Slide"));
}

TEST_F(LegacyAnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
  using engine::WrapMode;
  struct Case {
    WrapMode wrap;
    int frames;
    float x;
    bool playing;
  };
  // Loop and PingPong both run for 1.3 s on a one-second clip. Loop wraps to 0.3 s, so x = 3;
  // PingPong turns round and is at 2 - 1.3 = 0.7 s, so x = 7. ClampForever holds x = 10 and still
  // counts as playing.
  const Case cases[] = {
      {WrapMode::Default, 12, 10, false},  // the clip does not loop: once
      {WrapMode::Once, 10, 10, false},     // shows its last pose, then stops
      {WrapMode::ClampForever, 15, 10, true},
      {WrapMode::Loop, 13, 3, true},
      {WrapMode::PingPong, 13, 7, true},
  };
  for (const Case& c : cases) {
    player->wrapMode = c.wrap;
    // ClampForever, Loop and PingPong leave the clip running, so it is stopped first to let each
    // case begin at time 0.
    player->Stop();
    player->Play("Slide");
    Step(c.frames);
    EXPECT_NEAR(X(), c.x, 1e-3) << "wrap " << static_cast<int>(c.wrap);
    EXPECT_EQ(player->isPlaying(), c.playing) << "wrap " << static_cast<int>(c.wrap);
  }
}

TEST(LegacyAnimation, PlaysItsDefaultClipWhenItsObjectBecomesActive) {
  Harness h;
  engine::SceneObject* sign = h.Create("Sign");
  // The object is made inactive first so that the clip can be set before activation, which is the
  // moment automatic play starts.
  sign->SetActive(false);
  auto* player = sign->AddComponent<engine::Animation>();
  player->clip = ClipFromJson(R"({"loop": true, "curves": [{"property": "scale", "keys": [[0, [2, 2, 2]]]}]})",
                              "Animations/Grow");
  sign->SetActive(true);
  EXPECT_TRUE(player->IsPlaying("Grow"));
  // The default clip joins the player's list without a call to AddClip.
  EXPECT_EQ(player->GetClipCount(), 1);
  h.Step();
  EXPECT_EQ(sign->transform().localScale(), engine::Vec3(2, 2, 2));
}

TEST(LegacyAnimation, IsSetUpFromATemplateWithItsClipsAndWrapMode) {
  TempAssets assets;
  assets.Write("Animations/Bob.json", R"({"curves": [{"property": "position", "tangents": "linear",
      "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})");
  // A clip may have a length and no curves; this one is there to be counted.
  assets.Write("Animations/Sway.json", R"({"length": 2})");
  assets.Write("Props/Buoy.json", R"({"name": "Buoy", "components": [{"type": "Animation", "clip": "Animations/Bob",
      "clips": ["Animations/Sway"], "wrapMode": "PingPong"}]})");
  Harness h;
  h.UseAssets(assets.root());
  engine::SceneObject* buoy = engine::Instantiate(h.world(), "Props/Buoy");
  ASSERT_NE(buoy, nullptr);
  auto* player = buoy->GetComponent<engine::Animation>();
  EXPECT_EQ(player->GetClipCount(), 2);
  EXPECT_TRUE(player->IsPlaying("Bob")) << "plays its default clip on its own";
  // 1.5 s on a one-second clip that turns round at its end gives 2 - 1.5 = 0.5 s, hence y = 0.5.
  h.Step(15, 0.1f);
  EXPECT_NEAR(buoy->transform().localPosition().y, 0.5f, 1e-4) << "on its way back down";
}
