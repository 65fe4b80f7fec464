// Every run is recorded as the game plays it: a run begun in the middle of a session (after another attempt,
// by the restart the game makes at the end of a frame), driven from the keyboard and the mouse at uneven frame
// times, plays back headless in a fresh world to the same pose, to the last bit. The best run of a level is kept
// by its stars, then its time; a worse run leaves it, and a kept file that cannot be played is no best.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/RunArchive.h"
#include "support/Harness.h"

namespace {

using parkwell::Replay;
using parkwell::RunArchive;
using parkwell::RunEnd;

// Holds `key` down for `frames` frames of uneven length, as a window's frames come.
void Hold(testing_support::Harness& h, engine::Key key, int frames) {
  h.PressKey(key);
  for (int i = 0; i < frames; ++i) h.Step(1, i % 7 == 3 ? 1.0f / 41 : i % 5 == 0 ? 1.0f / 75 : 1.0f / 60);
  h.ReleaseKey(key);
}

// A click as a window makes it: the pointer over the control, pressed in one frame and let go in the next.
void ClickWithMouse(testing_support::Harness& h, const char* path) {
  const engine::SceneObject* control = h.world().Find(path);
  ASSERT_NE(control, nullptr) << path;
  h.world().input().SetMousePosition(control->GetComponent<engine::RectTransform>()->screenRect().center());
  h.world().input().SetMouseButton(0, true);
  h.Step();
  h.world().input().SetMouseButton(0, false);
  h.Step();
}

struct Driven {
  Replay run;
  parkwell::ReplayResult end;
};

// In the open world: its spawn is drawn from the random numbers, its traffic keeps its own times and counts
// frames, so a replay that did not go on from the session's clock and numbers would drive elsewhere.
Driven DriveMidSession() {
  testing_support::Harness h(4242);
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 3);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, 1);
  h.prefs().SetInt(parkwell::keys::kControls, 1);
  auto& archive = RunArchive::Install(h.world(), {}, testing_support::AssetsDir());
  EXPECT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  // A first attempt moves the clock, the frame count and the random numbers on.
  h.Step(200, 1.0f / 53);
  parkwell::GameManager::Instance()->OnLevelRestartButton();
  h.Step(1, 0.6f);  // the switch at the end of this frame, then a long first frame, as after a load
  EXPECT_GT(archive.recorder()->replay().clock.frameCount, 200);
  h.Step(30);
  Hold(h, engine::Key::Return, 2);  // the engine starts
  h.Step(120);
  ClickWithMouse(h, "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(20);
  Hold(h, engine::Key::Up, 120);
  Hold(h, engine::Key::Down, 40);
  ClickWithMouse(h, "DriveCanvas/Controls/GearControl/ReverseButton");
  Hold(h, engine::Key::Up, 50);
  ClickWithMouse(h, "DriveCanvas/Controls/GearControl/DriveButton");
  Hold(h, engine::Key::Right, 40);
  h.Step(1, 0.5f);  // a hitch longer than a frame may take
  Hold(h, engine::Key::Up, 80);
  return {archive.recorder()->replay(), parkwell::ReadRunEnd()};
}

TEST(RecordedRun, AKeyboardAndMouseRunBegunMidSessionReplaysToTheSamePose) {
  const Driven driven = DriveMidSession();
  const parkwell::ReplayResult& end = driven.end;
  ASSERT_GT(glm::length(end.position - driven.run.carPoses.front().position), 5.0f) << "the car was driven";
  bool clicked = false;
  for (const auto& f : driven.run.frames) clicked = clicked || !f.early.empty();
  EXPECT_TRUE(clicked) << "the click is taken as the frame starts";

  testing_support::Harness fresh(1);
  fresh.UseAssets(testing_support::AssetsDir());
  Replay file;
  ASSERT_EQ(parkwell::DecodeReplay(parkwell::EncodeReplay(driven.run), file), "");
  parkwell::ApplyReplaySettings(file, fresh.prefs());
  parkwell::RestoreReplayStart(file, fresh.world());
  ASSERT_TRUE(fresh.scenes().LoadSceneNow("GameplayScene"));
  const parkwell::ReplayResult played = parkwell::PlayReplay(fresh.world(), file);
  EXPECT_EQ(played.problem, "");
  EXPECT_EQ(std::memcmp(&played.position, &end.position, sizeof end.position), 0)
      << "driven to " << end.position.x << " " << end.position.z << ", played back to " << played.position.x << " "
      << played.position.z;
  EXPECT_EQ(std::memcmp(&played.rotation, &end.rotation, sizeof end.rotation), 0);
}

Replay Finished(RunEnd end, int stars, float seconds) {
  Replay r;
  r.mode = 1;
  parkwell::NameReplayLevel(r, testing_support::AssetsDir(), 4, 0);
  r.end = end;
  r.stars = stars;
  r.seconds = seconds;
  r.carPoses = {{{1, 0, 2}, {1, 0, 0, 0}}};
  return r;
}

// An archive over `folder`, as a session of the game would have.
struct Session {
  explicit Session(const std::filesystem::path& folder) {
    h.UseAssets(testing_support::AssetsDir());
    archive = &RunArchive::Install(h.world(), folder, testing_support::AssetsDir());
  }
  testing_support::Harness h;
  RunArchive* archive = nullptr;
};

TEST(RunArchive, KeepsTheBestRunByStarsThenTimeAndAlwaysTheLast) {
  testing_support::TempAssets data;
  const auto folder = data.root() / "replays";
  auto session = std::make_unique<Session>(folder);
  RunArchive& archive = *session->archive;
  struct Case {
    RunEnd end;
    int stars;
    float seconds;
    bool becomesBest;
  };
  const Case runs[] = {
      {RunEnd::Failed, 0, 7, false},  // a failure is never a best
      {RunEnd::Won, 2, 50, true},
      {RunEnd::Won, 1, 20, false},  // quicker, but fewer stars
      {RunEnd::Won, 2, 60, false},  // as many stars, slower
      {RunEnd::Won, 2, 40, true},   // as many stars, quicker
      {RunEnd::Won, 3, 90, true},
      {RunEnd::Failed, 0, 8, false},
  };
  const auto lastFile = folder / "HardParking-5-last.rpl";
  const auto bestFile = folder / "HardParking-5-best.rpl";
  float bestSeconds = -1;
  for (const Case& c : runs) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars in " + std::to_string(c.seconds) + " s");
    ASSERT_EQ(archive.Keep(Finished(c.end, c.stars, c.seconds)), "");
    if (c.becomesBest) bestSeconds = c.seconds;
    Replay last, kept;
    ASSERT_EQ(parkwell::LoadReplay(lastFile, last), "");
    EXPECT_EQ(last.seconds, c.seconds) << "the last run is always the one just played";
    if (bestSeconds < 0) {
      EXPECT_FALSE(std::filesystem::exists(bestFile)) << "no win, no best";
      continue;
    }
    ASSERT_EQ(parkwell::LoadReplay(bestFile, kept), "");
    EXPECT_EQ(kept.seconds, bestSeconds);
  }

  // A later session reads the best from the file; a damaged one is no best, and the next win takes its place.
  session = std::make_unique<Session>(folder);
  const auto best = session->archive->Best(Finished(RunEnd::Unfinished, 0, 0));
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->stars, 3);
  std::filesystem::resize_file(bestFile, std::filesystem::file_size(bestFile) / 2);
  session = std::make_unique<Session>(folder);
  EXPECT_FALSE(session->archive->Best(Finished(RunEnd::Unfinished, 0, 0)).has_value());
  ASSERT_EQ(session->archive->Keep(Finished(RunEnd::Won, 1, 100)), "");
  Replay kept;
  ASSERT_EQ(parkwell::LoadReplay(bestFile, kept), "");
  EXPECT_EQ(kept.seconds, 100);
}

}  // namespace
