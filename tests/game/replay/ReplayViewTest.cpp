// What a player meets of the replays: the ghost of the best run drives beside the car in the next attempt without
// touching anything, and the won panel's "Watch replay" plays the run just finished with an orbiting camera and
// a time bar, and comes back to the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/replay/GhostCar.h"
#include "game/rules/Health.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayViewer.h"
#include "game/replay/RunArchive.h"
#include "support/Harness.h"

namespace {

using parkwell::GameManager;

class ReplayView : public ::testing::Test {
 protected:
  void SetUp() override { Begin(); }
  // A session of the game on easy level 1, keeping its runs in the data folder.
  void Begin() {
    session.reset();  // one world at a time: the single-instance accessors search the newest
    session = std::make_unique<testing_support::Harness>();
    h = session.get();
    h->UseAssets(testing_support::AssetsDir());
    h->prefs().SetInt(parkwell::keys::kModeSelected, 0);
    h->prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
    h->prefs().SetInt(parkwell::keys::kSelectedVehicle, 0);
    archive = &parkwell::RunArchive::Install(h->world(), data.root() / "replays", testing_support::AssetsDir());
    ASSERT_TRUE(h->scenes().LoadSceneNow("GameplayScene"));
  }
  // The autopilot plays the level; `each` is called every frame of the run.
  template <class Fn>
  void Play(Fn&& each) {
    auto* pilot = h->Create("Autopilot")->AddComponent<parkwell::Autopilot>();
    while (!pilot->finished() && h->time().time < 120) {
      h->Step();
      each();
    }
    ASSERT_TRUE(pilot->outcome().won);
  }
  void Play() {
    Play([] {});
  }
  engine::SceneObject* Shown(const char* path) { return h->world().Find(path); }

  testing_support::TempAssets data;
  std::unique_ptr<testing_support::Harness> session;
  testing_support::Harness* h = nullptr;
  parkwell::RunArchive* archive = nullptr;
};

TEST_F(ReplayView, TheGhostOfTheBestRunDrivesThroughTheCarWithoutTouchingIt) {
  Play();
  // The next attempt, in a later session: the best run comes from its file.
  Begin();
  h->Step(2);
  const auto* ghost = h->world().FindObjectOfType<parkwell::GhostCar>();
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(ghost->best(), nullptr) << "the run just won is the level's best";

  float closest = 1e9f;
  bool seenMoving = false;
  engine::Vec3 ghostStart{0, 0, 0};
  Play([&] {
    const engine::SceneObject* copy = ghost->car();
    if (!copy) return;
    if (ghostStart == engine::Vec3(0, 0, 0)) ghostStart = copy->transform().position();
    seenMoving = seenMoving || glm::length(copy->transform().position() - ghostStart) > 3;
    const engine::Vec3 car = GameManager::Instance()->selectedVehicle->transform().position();
    closest = std::min(closest, glm::length(copy->transform().position() - car));
  });
  // Read where the recording stops: a frame more lets the settling car move its last digits.
  const parkwell::Replay withGhost = *archive->finished();
  const parkwell::ReplayResult end = parkwell::ReadRunEnd();
  const engine::SceneObject* copy = ghost->car();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(seenMoving);
  EXPECT_LT(closest, 0.3f) << "the car drove through the ghost";
  EXPECT_TRUE(copy->GetComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(copy->GetComponentsInChildren<engine::RigidBody>(true).empty());
  EXPECT_FALSE(copy->GetComponentsInChildren<engine::MeshRenderer>().empty()) << "it is seen";
  for (const engine::MeshRenderer* part : copy->GetComponentsInChildren<engine::MeshRenderer>()) {
    EXPECT_TRUE(part->sharedMaterial()->transparent()) << part->sceneObject().name();
  }
  const parkwell::Health& health = *GameManager::Instance()->selectedVehicleHealth;
  EXPECT_EQ(health.chances, health.totalChances) << "no knock";

  // Switched off in the settings, it goes at once.
  h->prefs().SetInt(parkwell::GhostCar::kSettingKey, 0);
  h->Step();
  EXPECT_FALSE(copy->activeInHierarchy());

  // The run with its ghost replays where no ghost is kept (the command line's playback) to the same end, to the
  // last bit: the ghost's objects take no part in the simulation.
  session.reset();
  testing_support::Harness fresh;
  fresh.UseAssets(testing_support::AssetsDir());
  parkwell::ApplyReplaySettings(withGhost, fresh.prefs());
  parkwell::RestoreReplayStart(withGhost, fresh.world());
  ASSERT_TRUE(fresh.scenes().LoadSceneNow("GameplayScene"));
  const parkwell::ReplayResult played = parkwell::PlayReplay(fresh.world(), withGhost);
  EXPECT_TRUE(played.won);
  EXPECT_EQ(played.position, end.position);
  EXPECT_EQ(played.rotation, end.rotation);
}

TEST_F(ReplayView, WatchReplayPlaysTheRunAndComesBackToTheWonPanel) {
  Play();
  h->StepSeconds(6);  // the won panel comes after the win's own wait
  GameManager* gm = GameManager::Instance();
  ASSERT_TRUE(gm->levelWinState->activeInHierarchy());
  const parkwell::Replay& run = *archive->finished();
  ASSERT_GT(parkwell::PoseSeconds(run), 5.0);
  auto screenCameras = [&] {
    std::vector<const engine::Camera*> on;
    for (const auto* c : h->world().FindObjectsOfType<engine::Camera>()) {
      if (c->enabled() && !c->targetTexture) on.push_back(c);
    }
    return on;
  };
  const auto camerasBefore = screenCameras();
  ASSERT_FALSE(camerasBefore.empty());
  auto drawn = [&] {
    std::vector<bool> on;
    for (const auto* part : gm->selectedVehicle->GetComponentsInChildren<engine::MeshRenderer>()) on.push_back(part->enabled());
    return on;
  };
  const std::vector<bool> drawnBefore = drawn();

  h->PressKey(engine::Key::V);  // the button's shortcut
  h->Step();
  h->ReleaseKey(engine::Key::V);
  auto* view = h->world().FindObjectOfType<parkwell::ReplayViewer>();
  ASSERT_NE(view, nullptr) << "the replay view is shown";
  EXPECT_TRUE(view->watching());
  EXPECT_FALSE(gm->levelWinState->activeInHierarchy());
  EXPECT_EQ(screenCameras(), std::vector<const engine::Camera*>{view->camera()}) << "the view's camera draws instead";
  EXPECT_EQ(drawn(), std::vector<bool>(drawnBefore.size(), false)) << "the car is played by its copy";

  h->StepSeconds(8);
  EXPECT_NEAR(view->playTime(), 8.0, 0.05);
  const parkwell::ReplayPose expected = parkwell::PoseAt(run.carPoses, run.fixedDeltaTime, view->playTime());
  EXPECT_LT(glm::length(view->car()->transform().position() - expected.position), 1e-3f);
  EXPECT_GT(glm::length(view->car()->transform().position() - run.carPoses.front().position), 0.5f);

  struct Press {
    const char* button;
    bool paused;
    float speed;
  };
  const Press presses[] = {{"Pause", true, 1}, {"Faster", true, 2}, {"Faster", true, 4}, {"Faster", true, 4},
                           {"Pause", false, 4}, {"Slower", false, 2}};
  for (const Press& p : presses) {
    const std::string path = std::string("GameplayCanvas/ReplayState/Bar/") + p.button;
    h->world().Find(path)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(view->paused(), p.paused) << p.button;
    EXPECT_EQ(view->speed(), p.speed) << p.button;
  }
  const double before = view->playTime();
  h->StepSeconds(1);
  EXPECT_NEAR(view->playTime(), before + 2, 0.05) << "twice as fast";

  // A key orbits the camera round the car.
  const engine::Vec3 seenFrom = view->camera()->transform().position();
  h->world().Find("GameplayCanvas/ReplayState/Bar/Pause")->GetComponent<engine::Button>()->Press();
  h->PressKey(engine::Key::D);
  h->StepSeconds(0.5);
  h->ReleaseKey(engine::Key::D);
  EXPECT_GT(glm::length(view->camera()->transform().position() - seenFrom), 1.0f);

  h->PressKey(engine::Key::Escape);
  h->Step();
  h->ReleaseKey(engine::Key::Escape);
  h->Step();
  EXPECT_FALSE(view->watching());
  EXPECT_TRUE(gm->levelWinState->activeInHierarchy()) << "back on the won panel";
  EXPECT_EQ(screenCameras(), camerasBefore);
  EXPECT_EQ(h->world().Find("ReplayCar"), nullptr);
  EXPECT_EQ(drawn(), drawnBefore) << "the car is drawn again as it was";
}

}  // namespace
