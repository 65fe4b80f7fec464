// Replays: the autopilot's run of a level, recorded and played back in a fresh world with nobody at the
// controls, ends the same way with the car in the same place to the last bit; files that cannot be played back
// (cut short, from another version, of a level that changed or does not exist) are refused with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TimerController.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/RunArchive.h"
#include "support/Harness.h"

namespace {

using parkwell::Replay;
using parkwell::ReplayResult;

constexpr std::uint32_t kSeed = 777u;

struct Recorded {
  Replay replay;
  ReplayResult end;
};

Recorded RecordAutopilotRun(int mode, int level, int vehicle, int challenge) {
  testing_support::Harness h(kSeed);
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, level);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
  h.prefs().SetInt(parkwell::keys::kControls, 1);
  // Every run of the scene is recorded from its start, as in the game.
  const auto& archive = parkwell::RunArchive::Install(h.world(), {}, testing_support::AssetsDir());
  EXPECT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  pilot->challengeKind = challenge;
  while (!pilot->finished() && h.time().time < 300) h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(mode, level, pilot->outcome(), challenge);
  EXPECT_NE(archive.finished(), nullptr) << "a level that ended leaves a finished run";
  return {archive.finished() ? *archive.finished() : archive.recorder()->replay(), parkwell::ReadRunEnd()};
}

ReplayResult PlayBack(const Replay& replay) {
  testing_support::Harness h(replay.seed);
  h.UseAssets(testing_support::AssetsDir());
  parkwell::ApplyReplaySettings(replay, h.prefs());
  parkwell::RestoreReplayStart(replay, h.world());
  EXPECT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  return parkwell::PlayReplay(h.world(), replay);
}

bool SameBits(const ReplayResult& a, const ReplayResult& b) {
  return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

struct LevelRun {
  int mode, level, vehicle;
  int challenge = 0;  // in the traffic mode: 0 career, 1 parking lot
};

class ReplayOfAutopilotRun : public ::testing::TestWithParam<LevelRun> {};

TEST_P(ReplayOfAutopilotRun, EndsTheSameWayWithTheCarInTheSamePlaceToTheLastBit) {
  const LevelRun run = GetParam();
  const Recorded recorded = RecordAutopilotRun(run.mode, run.level, run.vehicle, run.challenge);
  ASSERT_TRUE(recorded.end.won);
  // Through the file's bytes, so what is played is what a file keeps.
  Replay replay;
  ASSERT_EQ(parkwell::DecodeReplay(parkwell::EncodeReplay(recorded.replay), replay), "");
  EXPECT_EQ(replay.steps.size(), recorded.replay.steps.size());
  bool pressed = false;
  for (const auto& f : replay.frames) pressed = pressed || !f.presses.empty();
  EXPECT_TRUE(pressed) << "the run's presses (the objective, the engine start, the gears) are part of it";

  const ReplayResult played = PlayBack(replay);
  EXPECT_EQ(played.problem, "");
  EXPECT_TRUE(played.won);
  EXPECT_FALSE(played.failed);
  EXPECT_TRUE(SameBits(played, recorded.end))
      << "recorded at " << recorded.end.position.x << " " << recorded.end.position.y << " " << recorded.end.position.z
      << ", played back to " << played.position.x << " " << played.position.y << " " << played.position.z;
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayOfAutopilotRun,
                         ::testing::Values(LevelRun{0, 0, 0}, LevelRun{1, 2, 1}, LevelRun{2, 0, 2}, LevelRun{3, 0, 0, 0}),
                         [](const auto& info) {
                           return "Mode" + std::to_string(info.param.mode) + "_Level" +
                                  std::to_string(info.param.level + 1) + (info.param.mode == 3 ? info.param.challenge ? "_Parking" : "_Career" : "");
                         });

// A replay of a few frames, written and read by hand.
Replay SmallReplay() {
  Replay r;
  r.mode = 1;
  r.level = 2;
  r.vehicle = 3;
  r.seed = 99;
  r.levelFile = "Levels/HardParking/Level_3.json";
  r.levelHash = 0x1234'5678'9abc'def0ull;
  r.settings = {{"Controls", 2}, {"TotalCoins", -5}};
  r.frames = {{1.0f / 60, {}, {}},
              {1.0f / 60, {"DriveCanvas/Controls/GearControl/ReverseButton"},
               {"GameplayCanvas/EngineStartPanel/EngineStartButton"}},
              {0.05f, {}, {}}};
  r.clock = {12.5, 13.25, 12.48, 14.0, 0.0125, 0.1f, 777};
  r.randomState = {1, 2, 3, 0xffffffffu};
  r.end = parkwell::RunEnd::Won;
  r.stars = 2;
  r.seconds = 41.5f;
  r.levelStartStep = 30;
  r.carPoses = {{{1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}}, {{4, 5, 6}, {1, 0, 0, 0}}};
  r.trailerPoses = {{{-1, 0, 0}, {1, 0, 0, 0}}, {{-2, 0, 0}, {0, 1, 0, 0}}};
  parkwell::DriveInputs a, b;
  a.throttleInput = 0.3f;
  b = a;
  b.steerInput = -1;
  b.gearInput = -1;
  r.steps = {a, a, b, parkwell::DriveInputs{}};
  return r;
}

TEST(ReplayFile, KeepsEveryValueExactly) {
  const Replay r = SmallReplay();
  Replay back;
  ASSERT_EQ(parkwell::DecodeReplay(parkwell::EncodeReplay(r), back), "");
  EXPECT_EQ(back.mode, 1);
  EXPECT_EQ(back.level, 2);
  EXPECT_EQ(back.vehicle, 3);
  EXPECT_EQ(back.seed, 99u);
  EXPECT_EQ(back.levelFile, r.levelFile);
  EXPECT_EQ(back.levelHash, r.levelHash);
  EXPECT_EQ(back.settings, r.settings);
  ASSERT_EQ(back.frames.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.frames[i].deltaTime, r.frames[i].deltaTime);
    EXPECT_EQ(back.frames[i].presses, r.frames[i].presses);
    EXPECT_EQ(back.frames[i].early, r.frames[i].early);
  }
  EXPECT_EQ(std::memcmp(&back.clock, &r.clock, sizeof r.clock), 0);
  EXPECT_EQ(back.randomState, r.randomState);
  EXPECT_EQ(back.end, r.end);
  EXPECT_EQ(back.stars, 2);
  EXPECT_EQ(back.seconds, 41.5f);
  EXPECT_EQ(back.levelStartStep, 30);
  ASSERT_EQ(back.carPoses.size(), 2u);
  ASSERT_EQ(back.trailerPoses.size(), 2u);
  EXPECT_EQ(back.carPoses[1].position, r.carPoses[1].position);
  EXPECT_EQ(back.carPoses[0].rotation, r.carPoses[0].rotation);
  EXPECT_EQ(back.trailerPoses[1].rotation, r.trailerPoses[1].rotation);
  ASSERT_EQ(back.steps.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(std::memcmp(&back.steps[i], &r.steps[i], sizeof(parkwell::DriveInputs)), 0) << "step " << i;
  }
}

TEST(ReplayFile, RefusesACutShortDamagedOrForeignFile) {
  const std::string whole = parkwell::EncodeReplay(SmallReplay());
  std::string otherVersion = whole;
  otherVersion[8] = 7;  // the version follows the eight bytes of the file's mark
  struct Case {
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"", "not a replay of this game"},
      {"{\"json\": true}", "not a replay of this game"},
      {whole.substr(0, 10), "cut short"},
      {whole.substr(0, 40), "cut short"},
      {whole.substr(0, whole.size() / 2), "cut short"},
      {whole.substr(0, whole.size() - 1), "cut short"},
      {otherVersion, "another version of the game (replay version 7; this game plays version 2)"},
      {whole + "x", "more after its end"},
  };
  for (const Case& c : cases) {
    Replay out;
    out.mode = 42;
    EXPECT_NE(parkwell::DecodeReplay(c.bytes, out).find(c.says), std::string::npos) << c.says << " (" << c.bytes.size()
                                                                                    << " bytes)";
    EXPECT_EQ(out.mode, 42) << "a refused file leaves the replay as it was";
  }
}

TEST(ReplayFile, RefusesALevelThatChangedOrDoesNotExist) {
  testing_support::TempAssets assets;
  assets.Write("Levels/EasyParking/Level_1.json", "{\"level\": 1}");
  assets.Write("Vehicles/Vehicle_1.json", "{}");
  engine::MemorySettingsStore prefs;
  prefs.SetInt(parkwell::keys::kModeSelected, 0);
  prefs.SetInt(parkwell::keys::kSelectedLevel, 0);
  prefs.SetInt(parkwell::keys::kSelectedVehicle, 0);
  const Replay recorded = parkwell::StartReplay(prefs, assets.root(), kSeed, 0);
  EXPECT_EQ(parkwell::CheckReplayLevel(recorded, assets.root()), "");

  Replay otherLevel = recorded;
  otherLevel.level = 5;
  Replay otherMode = recorded;
  otherMode.mode = 9;
  Replay otherVehicle = recorded;
  otherVehicle.vehicle = 1;
  EXPECT_NE(parkwell::CheckReplayLevel(otherLevel, assets.root()).find("level 5 of mode 0, which this game does not have"),
            std::string::npos);
  EXPECT_NE(parkwell::CheckReplayLevel(otherMode, assets.root()).find("does not have"), std::string::npos);
  EXPECT_NE(parkwell::CheckReplayLevel(otherVehicle, assets.root()).find("vehicle 1, which this game does not have"),
            std::string::npos);

  assets.Write("Levels/EasyParking/Level_1.json", "{\"level\": 2}");
  EXPECT_NE(parkwell::CheckReplayLevel(recorded, assets.root()).find("Levels/EasyParking/Level_1.json) has changed"),
            std::string::npos);
}

}  // namespace
