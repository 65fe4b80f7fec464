// Every run of the gameplay scene is recorded, in a window as headless; a finished one is kept as its level's
// last run and, when it beats the best kept, as its best (replays/<track>-<level>-last.rpl and -best.rpl in the
// data folder). The win and fail panels' replay view plays the finished run; the ghost drives the best.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/System.h"
#include "game/replay/Replay.h"

namespace engine {
class World;
}  // namespace engine

namespace parkwell {

class ReplayRecorder;

// Which level a run belongs to, as the files are named; false for a run that is no level's (the open world's
// free drive, a courier job).
bool RunFileStem(const Replay& run, std::string& stem);

class RunArchive final : public engine::System {
 public:
  // Records every run of the world's gameplay scene from now on. With an empty `folder` runs are kept in
  // memory only. `assets` is where the levels' files are (a replay names its level's file and its hash).
  static RunArchive& Install(engine::World& world, std::filesystem::path folder, std::filesystem::path assets);
  static RunArchive* Of(const engine::World& world);

  // The recording of the running (or the last) gameplay scene; null before one began.
  ReplayRecorder* recorder() const { return recorder_; }
  // The scene's run once its level has ended, won or failed.
  const Replay* finished() const { return finished_ ? &*finished_ : nullptr; }

  // Keeps a finished run as its level's last, and as its best when it is better than the best kept. Empty, or
  // why it could not be written.
  std::string Keep(const Replay& run);
  // The best run kept for the level of `like` (mode, level, challenge); none when there is none, or when the file
  // cannot be played (another version, damaged, its level changed since: said in the log).
  std::optional<Replay> Best(const Replay& like) const;
  std::filesystem::path FileOf(const std::string& stem, const char* which) const;

  void OnEndOfFrame(engine::World& world) override;

 private:
  RunArchive(engine::World& world, std::filesystem::path folder, std::filesystem::path assets)
      : world_(world), folder_(std::move(folder)), assets_(std::move(assets)) {}
  void SceneStarts(const std::string& name);
  void Finish(RunEnd end);

  engine::World& world_;
  std::filesystem::path folder_, assets_;
  ReplayRecorder* recorder_ = nullptr;
  std::optional<Replay> finished_;
  std::optional<Replay> best_;  // the best kept, as last read or written (by stem)
  std::string bestStem_;
  bool inGameplay_ = false;
};

}  // namespace parkwell
