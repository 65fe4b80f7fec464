// Kills a writer process at random moments and checks that every frame it reported as committed is on disk, whole.
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path WriterProgram() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return self.parent_path() / "prefs_crash_writer";
}

struct Round {
  int lastReported = 0;  // 0: the writer was killed before it reported a frame
  int exitSignal = 0;
};

// When to kill the writer: a delay after it started, or a delay after it reported its first frame (so that
// a slow machine or a sanitizer build still gets kills in the middle of saving).
struct KillPlan {
  bool afterFirstFrame = true;
  std::chrono::microseconds delay{0};
};

// Starts the writer, reads what it reports, and kills it with SIGKILL as planned.
Round RunWriter(const fs::path& program, const fs::path& file, KillPlan plan) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) ADD_FAILURE() << "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);

  std::string output;
  char buffer[4096];
  constexpr auto kFirstFrameTimeout = std::chrono::seconds(10);
  auto killAt = Clock::now() + (plan.afterFirstFrame ? kFirstFrameTimeout : plan.delay);
  bool waitingForFirstFrame = plan.afterFirstFrame;
  bool killed = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
    if (!killed && left <= 0) {
      kill(child, SIGKILL);
      killed = true;
    }
    pollfd readable{pipeFds[0], POLLIN, 0};
    poll(&readable, 1, killed ? -1 : static_cast<int>(left));
    if (!(readable.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
    if (count <= 0) break;  // the writer is gone and its output drained
    output.append(buffer, static_cast<std::size_t>(count));
    if (waitingForFirstFrame && output.find('\n') != std::string::npos) {
      waitingForFirstFrame = false;
      killAt = Clock::now() + plan.delay;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);

  Round round;
  round.exitSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // Only whole lines count: a line cut by the kill was never fully reported.
  const std::size_t end = output.rfind('\n');
  const std::size_t start = end == std::string::npos ? std::string::npos : output.rfind("frame=", end);
  if (start != std::string::npos) round.lastReported = std::stoi(output.substr(start + 6, end - start - 6));
  return round;
}

// Every key of a frame is derived from its number; a frame saved in part would show a mismatch.
void ExpectWholeFrame(const engine::SettingsStore& store, int frame) {
  EXPECT_FLOAT_EQ(store.GetFloat("speed"), static_cast<float>(frame) * 0.25f);
  EXPECT_EQ(store.GetString("car name"), "car-" + std::to_string(frame));
  EXPECT_EQ(store.GetInt("it's; odd"), -frame);
  EXPECT_EQ(store.HasKey("even"), frame % 2 == 0);
  if (frame % 2 == 0) {
    EXPECT_EQ(store.GetInt("even"), frame);
  }
}

TEST(SqliteCrash, EveryReportedFrameSurvivesAKillAtARandomMoment) {
  const fs::path program = WriterProgram();
  ASSERT_TRUE(fs::exists(program)) << program << " is built with the tests (target prefs_crash_writer)";
  prefs_test::ScratchDir dir;
  const fs::path file = dir / "settings.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Most kills land while frames are being written; one round in six kills the writer while it starts up
  // (opening, checking or creating the file), within the time its start-up took so far.
  std::uniform_int_distribution<int> delayUs(0, 20000);
  std::uniform_int_distribution<int> roundKind(0, 5);
  auto startup = std::chrono::microseconds(2000);

  constexpr int kRounds = 60;
  int saved = 0;
  int roundsWithProgress = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KillPlan plan;
    plan.afterFirstFrame = roundKind(random) != 0;
    plan.delay = plan.afterFirstFrame ? std::chrono::microseconds(delayUs(random))
                                      : std::chrono::microseconds(random() % (startup.count() + 1));
    const auto started = Clock::now();
    const Round result = RunWriter(program, file, plan);
    if (plan.afterFirstFrame && result.lastReported > 0) {
      startup = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started) - plan.delay;
    }
    ASSERT_EQ(result.exitSignal, SIGKILL) << "the writer stopped by itself";
    if (result.lastReported > 0) {
      ASSERT_GT(result.lastReported, saved) << "the writer did not continue from the saved frame";
      ++roundsWithProgress;
    }
    auto store = engine::SqliteSettingsStore::Open(file);
    ASSERT_TRUE(store->ResetSaveKeptAt().empty()) << "a kill left a damaged file";
    // The frame being committed at the kill may or may not be saved, but nothing reported may be missing.
    const int mustHave = std::max(saved, result.lastReported);
    saved = store->GetInt("frame");
    ASSERT_GE(saved, mustHave);
    ASSERT_LE(saved, mustHave + 1);
    if (saved > 0) ExpectWholeFrame(*store, saved);
  }
  EXPECT_GE(roundsWithProgress, kRounds / 2);
  EXPECT_GT(saved, kRounds);
}

}  // namespace
