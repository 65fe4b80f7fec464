// The small utility behaviours: the frame-rate readout behind its switch, the typewriter, the two picture
// animations, the editing path and its mover, the prop suspension, the ray-query layer, the start-up check of the
// stored settings and the settings screen's stored switch.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/gameplay/SaveKeys.h"
#include "game/scripting/PathUtilities.h"
#include "game/scripting/UiUtilities.h"
#include "game/settings/CheckSettings.h"
#include "game/settings/SettingsToggle.h"
#include "support/Harness.h"

using testing_support::Harness;
namespace keys = parkwell::keys;

TEST(FrameRateReadout, CountsRealFramesAndShowsOnlyWhileSwitchedOn) {
  Harness h;
  auto* holder = h.Create("FrameRate");
  holder->SetActive(false);
  auto* readout = h.Create("Readout", holder);
  auto* text = readout->AddComponent<engine::Text>();
  auto* fps = holder->AddComponent<parkwell::FPS>();
  fps->text = text;
  holder->SetActive(true);
  h.Step(1, 1.0f / 30);
  EXPECT_FALSE(readout->activeSelf()) << "off unless the player asked for it";
  h.prefs().SetInt(keys::kShowFPS, 1);
  h.time().timeScale = 0;  // a paused game still counts its frames
  h.StepSeconds(0.55, 1.0f / 30);
  EXPECT_TRUE(readout->activeSelf());
  EXPECT_EQ(text->text, "30 FPS");
  EXPECT_NEAR(fps->fps, 30, 0.5f);
  h.prefs().SetInt(keys::kShowFPS, 0);
  h.StepSeconds(0.55);
  EXPECT_FALSE(readout->activeSelf());
}

TEST(TypeWriter, RevealsWholeCharactersOnRealTimeAndStartsAgainOnANewText) {
  Harness h;
  auto* o = h.Create("Objective");
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  text->text = "Parkplätze!";  // 11 characters, 12 bytes
  auto* writer = o->AddComponent<parkwell::TypeWriterUI>();
  writer->charactersPerSecond = 10.5f;
  o->SetActive(true);
  EXPECT_EQ(text->text, "") << "nothing shown before the first character's time";
  h.time().timeScale = 0;
  h.Step(8, 0.1f);  // 8 characters in real time, the ä among them
  EXPECT_EQ(text->text, "Parkplät");
  EXPECT_FALSE(writer->finished());
  h.StepSeconds(0.5, 0.1f);
  EXPECT_EQ(text->text, "Parkplätze!");
  EXPECT_TRUE(writer->finished());
  text->text = "Go!";  // the card writes the next objective
  h.Step(1, 0.1f);
  EXPECT_EQ(text->text, "G");
  writer->Skip();
  EXPECT_EQ(text->text, "Go!");
}

TEST(PictureAnimations, FramesFollowTheClockAndStopOrLoopAtTheEnd) {
  struct Case {
    float seconds, fps;
    int frames;
    bool loop;
    int expected;
  };
  for (const Case& c : {Case{0, 12, 4, true, 0}, Case{0.26f, 12, 4, true, 3}, Case{0.34f, 12, 4, true, 0},
                        Case{0.34f, 12, 4, false, 3}, Case{5, 0, 4, true, 0}, Case{1, 8, 0, true, 0}}) {
    EXPECT_EQ(parkwell::AnimationFrame(c.seconds, c.fps, c.frames, c.loop), c.expected)
        << c.seconds << " s at " << c.fps << " fps, " << c.frames << " frames";
  }
}

TEST(PictureAnimations, ASheetIsCutIntoItsGridAndAListIsShownInTurn) {
  Harness h;
  auto sheet = std::make_shared<engine::Sprite>();
  sheet->uvTopLeft = {0.5f, 0};
  sheet->uvBottomRight = {1, 0.5f};
  sheet->size = {256, 128};
  auto* o = h.Create("Spinner");
  o->SetActive(false);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sheet;
  auto* anim = o->AddComponent<parkwell::AnimateSpriteSheet>();
  anim->columns = 2;
  anim->rows = 2;
  anim->frameCount = 3;
  anim->framesPerSecond = 10;
  anim->loop = false;
  o->SetActive(true);
  h.StepSeconds(0.21, 0.1f);  // the third frame: second row, first column
  ASSERT_EQ(anim->currentFrame, 2);
  EXPECT_EQ(image->sprite->uvTopLeft, engine::Vec2(0.5f, 0.25f));
  EXPECT_EQ(image->sprite->uvBottomRight, engine::Vec2(0.75f, 0.5f));
  EXPECT_EQ(image->sprite->size, engine::Vec2(128, 64));
  h.StepSeconds(1, 0.1f);
  EXPECT_EQ(anim->currentFrame, 2) << "stays on the last frame";

  auto* list = h.Create("Dots")->AddComponent<engine::Image>();
  list->sceneObject().SetActive(false);
  auto* seq = list->sceneObject().AddComponent<parkwell::ImageAnimation>();
  seq->sprites = {engine::BuiltinSprite("Sprites/Coin"), engine::BuiltinSprite("Sprites/Star")};
  seq->framesPerSecond = 4;
  list->sceneObject().SetActive(true);
  EXPECT_EQ(list->sprite, seq->sprites[0]);
  h.StepSeconds(0.3, 0.05f);
  EXPECT_EQ(list->sprite, seq->sprites[1]);
  h.StepSeconds(0.25, 0.05f);
  EXPECT_EQ(list->sprite, seq->sprites[0]) << "round again";
}

namespace {

// A square path of four corners 10 m apart and a toy that starts at the first corner.
struct Track {
  explicit Track(Harness& h, bool loop) {
    auto* root = h.Create("Track");
    root->SetActive(false);
    for (engine::Vec3 p : {engine::Vec3(0, 0, 0), engine::Vec3(0, 0, 10), engine::Vec3(10, 0, 10),
                           engine::Vec3(10, 0, 0)}) {
      h.Create("Point", root)->transform().SetPosition(p);
    }
    path = root->AddComponent<parkwell::EditorPath>();
    path->loop = loop;
    path->showPath = true;
    root->SetActive(true);
    toy = h.Create("Toy");
    mover = toy->AddComponent<parkwell::MovePathScript>();
    mover->pathToFollow = path;
    mover->speed = 5;
  }
  parkwell::EditorPath* path;
  engine::SceneObject* toy;
  parkwell::MovePathScript* mover;
};

}  // namespace

TEST(EditingPath, TheMoverVisitsThePointsInOrderAndLoopsOrStops) {
  {
    Harness h;
    Track t(h, /*loop=*/true);
    ASSERT_EQ(t.path->pointCount(), 4) << "the children, in order";
    ASSERT_NE(t.path->GetComponent<engine::LineRenderer>(), nullptr) << "drawn for the designer";
    EXPECT_EQ(t.path->GetComponent<engine::LineRenderer>()->positionCount(), 4);
    h.StepSeconds(3);  // 15 m: past the second corner, halfway to the third
    EXPECT_NEAR(t.toy->transform().position().x, 5, 0.3f);
    EXPECT_NEAR(t.toy->transform().position().z, 10, 0.1f);
    EXPECT_EQ(t.mover->currentWayPointID, 2);
    EXPECT_GT(glm::dot(t.toy->transform().forward(), engine::Vec3(1, 0, 0)), 0.9f) << "faces its way";
    h.StepSeconds(6);  // 45 m: round the square and on towards the second corner again
    EXPECT_EQ(t.mover->currentWayPointID, 1);
  }
  {
    Harness h;
    Track t(h, /*loop=*/false);
    h.StepSeconds(10);
    EXPECT_LT(glm::distance(t.toy->transform().position(), engine::Vec3(10, 0, 0)), 0.3f) << "stops at the end";
    EXPECT_EQ(t.mover->currentWayPointID, 3);
  }
}

TEST(PropSuspension, LeansBackOnSpeedingUpOutInTurnsAndSettlesAtASteadySpeed) {
  Harness h;
  auto* toy = h.Create("Toy");
  auto* body = h.Create("Body", toy);
  auto* springs = toy->AddComponent<parkwell::EasySuspension>();
  springs->body = &body->transform();
  h.Step(2);
  float speed = 0;
  float leanBack = 0;
  for (int i = 0; i < 30; ++i) {  // 4 m/s² forward for half a second
    speed += 4.0f / 60;
    toy->transform().SetPosition(toy->transform().position() + engine::Vec3(0, 0, speed / 60));
    h.Step();
    leanBack = std::min(leanBack, springs->lean().x);
  }
  EXPECT_LT(leanBack, -2) << "the nose lifts";
  EXPECT_GE(leanBack, -2 * springs->maxLean);
  for (int i = 0; i < 180; ++i) {
    toy->transform().SetPosition(toy->transform().position() + engine::Vec3(0, 0, speed / 60));
    h.Step();
  }
  EXPECT_NEAR(springs->lean().x, 0, 0.1f) << "settled";
  EXPECT_NEAR(glm::length(body->transform().localEulerAngles()), 0, 0.2f);
  // A circle to the right: the pull towards the centre rolls the body out, its right side up.
  float roll = 0;
  for (int i = 0; i < 120; ++i) {
    const float a = static_cast<float>(i) / 60;  // radians; radius 3 m
    toy->transform().SetPosition({3 - 3 * std::cos(a), 0, 3 * std::sin(a)});
    toy->transform().SetEulerAngles({0, glm::degrees(a), 0});
    h.Step();
    roll = springs->lean().y;
  }
  EXPECT_GT(roll, 0.5f);
}

TEST(RayQueryLayer, ItsPropsAreSkippedByOrdinaryRaysButFoundWhenAskedFor) {
  Harness h;
  auto* prop = h.Create("Prop");
  prop->SetActive(false);
  auto* part = h.Create("Part", prop);
  part->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  prop->AddComponent<parkwell::RaycastMask>();
  prop->SetActive(true);
  h.Step(3);  // a physics step takes the collider in
  EXPECT_EQ(part->layer(), engine::kIgnoreRaycastLayer);
  auto& physics = engine::PhysicsSystem::Of(h.world());
  engine::RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, engine::kAllLayers));
}

TEST(StoredSettingsCheck, PutsBackOnlyChoicesNoScreenOffersAndLeavesProgressAlone) {
  struct Case {
    const char* key;
    int stored, after;
  };
  const Case cases[] = {{keys::kControls, 3, 3},       {keys::kControls, 7, 0},   {keys::kQualitySetting, -1, 0},
                        {keys::kQualitySetting, 2, 2}, {keys::kCanvasFlip, 2, 0}, {keys::kMuteAudio, 1, 1},
                        {keys::kShowFPS, 9, 0},        {"HouseAdsOff", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    Harness h;
    h.prefs().SetInt(c.key, c.stored);
    h.prefs().SetInt(keys::kTotalCoins, 4321);
    h.prefs().SetInt(keys::kModeTwoLevelsForm, 6);
    auto* check = h.CreateWith<parkwell::CheckSettings>("SettingsCheck");
    EXPECT_EQ(h.prefs().GetInt(c.key), c.after);
    EXPECT_EQ(check->problems.size(), c.stored == c.after ? 0u : 1u);
    EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 4321);
    EXPECT_EQ(h.prefs().GetInt(keys::kModeTwoLevelsForm), 6);
  }
  Harness h;
  h.prefs().SetFloat(keys::kBGVolume, 3.5f);
  h.prefs().SetFloat(keys::kSFXVolume, -1);
  h.prefs().SetInt(keys::kControls, 12);
  auto* report = h.Create("Report");
  report->SetActive(false);
  auto* check = report->AddComponent<parkwell::CheckSettings>();
  check->repair = false;
  report->SetActive(true);
  EXPECT_EQ(check->problems.size(), 3u);
  EXPECT_EQ(h.prefs().GetInt(keys::kControls), 12) << "only reported";
  check->repair = true;
  EXPECT_EQ(check->Check(), 3);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::kBGVolume), 1);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::kSFXVolume), 0);
  EXPECT_EQ(check->Check(), 0);
}

TEST(StoredSwitch, ShowsTheStoredStateAndStoresEachFlipInEitherSense) {
  Harness h;
  auto make = [&](const char* name, const char* key, int on, int off) {
    auto* o = h.Create(name);
    o->SetActive(false);
    auto* toggle = o->AddComponent<engine::Toggle>();
    auto* s = o->AddComponent<parkwell::SettingsToggle>();
    s->key = key;
    s->valueOn = on;
    s->valueOff = off;
    return toggle;
  };
  h.prefs().SetInt("HouseAdsOff", 1);
  engine::Toggle* tips = make("HouseTips", "HouseAdsOff", 0, 1);  // on means tips shown: stored 0
  engine::Toggle* fps = make("ShowFps", keys::kShowFPS, 1, 0);
  tips->sceneObject().SetActive(true);
  fps->sceneObject().SetActive(true);
  h.Step();
  EXPECT_FALSE(tips->isOn);
  EXPECT_FALSE(fps->isOn);
  tips->SetIsOn(true);
  fps->SetIsOn(true);
  EXPECT_EQ(h.prefs().GetInt("HouseAdsOff"), 0);
  EXPECT_EQ(h.prefs().GetInt(keys::kShowFPS), 1);
  fps->SetIsOn(false);
  EXPECT_EQ(h.prefs().GetInt(keys::kShowFPS), 0);
  h.prefs().SetInt(keys::kShowFPS, 1);  // the other scene's screen changed it
  fps->sceneObject().SetActive(false);
  fps->sceneObject().SetActive(true);
  EXPECT_TRUE(fps->isOn);
}
