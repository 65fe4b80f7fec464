// The run archive: a recording per gameplay scene, the finished run kept on disk as the level's last and best.
#include "game/replay/RunArchive.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/resources/SceneManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/ParkingScore.h"
#include "game/replay/ReplayRecorder.h"

namespace parkwell {

namespace {
constexpr const char* kGameplayScene = "GameplayScene";
}  // namespace

bool RunFileStem(const Replay& run, std::string& stem) {
  Track track;
  if (!TrackOf(run.mode, run.challenge, track) || run.level < 0) return false;
  stem = std::string(TrackName(track)) + "-" + std::to_string(run.level + 1);
  return true;
}

RunArchive& RunArchive::Install(engine::World& world, std::filesystem::path folder, std::filesystem::path assets) {
  auto* self = world.AddSystem(std::unique_ptr<RunArchive>(new RunArchive(world, std::move(folder), std::move(assets))));
  if (auto* scenes = engine::SceneManagerOf(world)) {
    scenes->AddSceneStartListener([self](const std::string& name) { self->SceneStarts(name); });
  }
  return *self;
}

RunArchive* RunArchive::Of(const engine::World& world) { return world.GetSystem<RunArchive>(); }

void RunArchive::SceneStarts(const std::string& name) {
  finished_.reset();
  inGameplay_ = name == kGameplayScene;
  if (!inGameplay_) {
    if (recorder_) recorder_->Stop();
    return;
  }
  // The clock and the random numbers as they stand now, before the scene's first object is made, are the
  // run's start: its objects draw their first numbers after this.
  const engine::SettingsStore& prefs = world_.prefs();
  Replay start = StartReplay(prefs, assets_, 0, prefs.GetInt(keys::kLevelType) == 1 ? 1 : 0);
  NoteReplayStart(start, world_);
  recorder_ = &ReplayRecorder::Start(world_, std::move(start));
}

void RunArchive::OnEndOfFrame(engine::World&) {
  if (!inGameplay_ || !recorder_ || !recorder_->recording()) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  Replay& run = recorder_->replay();
  // In the open world the level begins when a challenge is played, after the drive to its entrance.
  if (run.mode == 3 && run.levelStartStep == 0 && gm->selectedLevel && !run.steps.empty()) {
    run.levelStartStep = static_cast<int>(recorder_->fixedSteps());
  }
  Outcome outcome;
  ReadLevelEnd(*gm, outcome);
  if (outcome.won || outcome.failed) Finish(outcome.won ? RunEnd::Won : RunEnd::Failed);
}

void RunArchive::Finish(RunEnd end) {
  const GameManager& gm = *GameManager::Instance();
  recorder_->Stop();
  Replay run = recorder_->replay();
  run.end = end;
  if (run.mode == 3) NameReplayLevel(run, assets_, gm.levelNumber, gm.useParking && !gm.useCareer ? 1 : 0);
  if (end == RunEnd::Won) {
    const ParkingRun scored = CurrentRun(gm);
    run.stars = Grade(scored).stars;
    run.seconds = scored.secondsTaken;
  }
  // A courier job of the open world is played like a challenge but is none: nothing names it to keep it by.
  const bool aLevel = run.mode != 3 || gm.useCareer != gm.useParking;
  if (aLevel) {
    if (const std::string problem = Keep(run); !problem.empty()) engine::log::Warn("the run is not kept: {}", problem);
  }
  finished_ = std::move(run);
}

std::filesystem::path RunArchive::FileOf(const std::string& stem, const char* which) const {
  return folder_ / (stem + "-" + which + ".rpl");
}

namespace {

// Written beside and then moved over the old file, so a stop half way leaves the old one whole.
std::string SaveWhole(const Replay& run, const std::filesystem::path& file) {
  std::filesystem::path part = file;
  part += ".part";
  if (std::string problem = SaveReplay(run, part); !problem.empty()) return problem;
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  return ec ? "cannot write " + file.string() + ": " + ec.message() : std::string();
}

}  // namespace

std::string RunArchive::Keep(const Replay& run) {
  std::string stem;
  if (!RunFileStem(run, stem)) return "it is no level's run";
  const std::optional<Replay> best = Best(run);
  const bool better = BetterRun(run, best ? *best : Replay{});
  if (better) {
    best_ = run;
    bestStem_ = stem;
  }
  if (folder_.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return "cannot make " + folder_.string() + ": " + ec.message();
  std::string problem = SaveWhole(run, FileOf(stem, "last"));
  if (better) {
    const std::string bestProblem = SaveWhole(run, FileOf(stem, "best"));
    if (problem.empty()) problem = bestProblem;
  }
  return problem;
}

std::optional<Replay> RunArchive::Best(const Replay& like) const {
  std::string stem;
  if (!RunFileStem(like, stem)) return std::nullopt;
  if (best_ && bestStem_ == stem) return best_;
  if (folder_.empty()) return std::nullopt;
  const std::filesystem::path file = FileOf(stem, "best");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  Replay best;
  std::string problem = LoadReplay(file, best);
  if (problem.empty()) problem = CheckReplayLevel(best, assets_);
  if (problem.empty() && best.end != RunEnd::Won) problem = "it is not a won run";
  if (!problem.empty()) {
    // The next win takes its place; until then the level has no ghost.
    engine::log::Warn("the best run {} is left aside: {}", file.string(), problem);
    return std::nullopt;
  }
  return best;
}

}  // namespace parkwell
