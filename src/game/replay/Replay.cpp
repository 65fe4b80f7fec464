// The replay file: a small binary layout. Each frame stores its time step only when it changed and each fixed
// step only the inputs that changed since the step before, so a minute of driving takes a few kilobytes.
#include "game/replay/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TemplatePaths.h"

namespace parkwell {

namespace {

constexpr char kMagic[8] = {'P', 'W', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr char kEnd[4] = {'E', 'N', 'D', '.'};
// Frame flags.
constexpr std::uint8_t kNewTimeStep = 1, kHasPresses = 2, kHasEarlyPresses = 4;
// The six float inputs in the order of their bits in a step's mask; bit 6 is the gear.
constexpr std::array<float DriveInputs::*, 6> kAxes = {
    &DriveInputs::throttleInput, &DriveInputs::brakeInput,     &DriveInputs::steerInput,
    &DriveInputs::clutchInput,   &DriveInputs::handbrakeInput, &DriveInputs::boostInput};
constexpr std::uint8_t kGearBit = 1u << 6;

// Plain little-endian values (the byte order of every machine the game runs on, the browser's included).
class Writer {
 public:
  template <class T>
  void Put(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out_.append(bytes, sizeof(T));
  }
  void Put(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
  }
  void Raw(const char* bytes, std::size_t n) { out_.append(bytes, n); }
  void Put(const ReplayPose& pose) {
    for (const float v : {pose.position.x, pose.position.y, pose.position.z}) Put(v);
    for (const float v : {pose.rotation.w, pose.rotation.x, pose.rotation.y, pose.rotation.z}) Put(v);
  }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  std::size_t at() const { return at_; }
  bool Raw(char* bytes, std::size_t n) {
    if (!ok_ || in_.size() - at_ < n) return ok_ = false;
    std::memcpy(bytes, in_.data() + at_, n);
    at_ += n;
    return true;
  }
  template <class T>
  T Get() {
    T value{};
    char bytes[sizeof(T)];
    if (Raw(bytes, sizeof(T))) std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  std::string Text() {
    const auto n = Get<std::uint32_t>();
    if (!ok_ || in_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  ReplayPose Pose() {
    ReplayPose p;
    p.position.x = Get<float>();
    p.position.y = Get<float>();
    p.position.z = Get<float>();
    p.rotation.w = Get<float>();
    p.rotation.x = Get<float>();
    p.rotation.y = Get<float>();
    p.rotation.z = Get<float>();
    return p;
  }
  // A count of items of at least `itemBytes` each: more than the rest of the file can hold means it is cut short.
  std::uint32_t Count(std::size_t itemBytes) {
    const auto n = Get<std::uint32_t>();
    if (ok_ && static_cast<std::uint64_t>(n) * itemBytes > in_.size() - at_) ok_ = false;
    return ok_ ? n : 0;
  }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// FNV-1a over the bytes: enough to tell that a level file changed.
std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

bool ReadWhole(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

const std::vector<const char*>& ReplaySettingKeys() {
  static const std::vector<const char*> keys = {keys::kControls,    keys::kCanvasFlip, keys::kLastMaterial,
                                                keys::kLastTexture, keys::kTotalCoins, keys::kLevelType};
  return keys;
}

std::string LevelFileOf(int mode, int level, int challenge) {
  const char* prefix = TrackPrefix(mode);
  if (mode == 3) prefix = challenge == 1 ? kParkingLotPrefix : kCareerPrefix;
  if (!prefix || level < 0) return {};
  return std::string(prefix) + std::to_string(level + 1) + ".json";
}

Replay StartReplay(const engine::SettingsStore& prefs, const std::filesystem::path& assets, std::uint32_t seed,
                   int challenge) {
  Replay r;
  r.mode = prefs.GetInt(keys::kModeSelected);
  r.vehicle = prefs.GetInt(keys::kSelectedVehicle);
  r.seed = seed;
  NameReplayLevel(r, assets, prefs.GetInt(keys::kSelectedLevel), challenge);
  for (const char* key : ReplaySettingKeys()) {
    if (prefs.HasKey(key)) r.settings.emplace_back(key, prefs.GetInt(key));
  }
  return r;
}

void NameReplayLevel(Replay& r, const std::filesystem::path& assets, int level, int challenge) {
  r.level = level;
  r.challenge = challenge;
  r.levelFile = LevelFileOf(r.mode, r.level, challenge);
  r.levelHash = 0;
  std::string bytes;
  if (!r.levelFile.empty() && ReadWhole(assets / r.levelFile, bytes)) r.levelHash = Hash(bytes);
}

void NoteReplayStart(Replay& r, engine::World& world) {
  const engine::Time& t = world.time();
  r.clock = {t.time, t.unscaledTime, t.fixedTime, t.realtimeSinceStartup, world.fixedAccumulator(), t.timeScale,
             t.frameCount};
  r.fixedDeltaTime = t.fixedDeltaTime;
  r.randomState = world.random().State();
}

void RestoreReplayStart(const Replay& r, engine::World& world) {
  engine::Time& t = world.time();
  t.time = r.clock.time;
  t.unscaledTime = r.clock.unscaledTime;
  t.fixedTime = r.clock.fixedTime;
  t.realtimeSinceStartup = r.clock.realtime;
  t.timeScale = r.clock.timeScale;
  t.frameCount = r.clock.frameCount;
  t.fixedDeltaTime = r.fixedDeltaTime;
  world.SetFixedAccumulator(r.clock.fixedAccumulator);
  if (r.randomState.empty()) world.random().Seed(r.seed);
  else world.random().SetState(r.randomState);
}

ReplayPose PoseAt(const std::vector<ReplayPose>& poses, float fixedDeltaTime, double seconds) {
  if (poses.empty()) return {};
  const double span = fixedDeltaTime > 0 ? fixedDeltaTime * Replay::kPoseEvery : 0.1;
  const double at = std::max(0.0, seconds / span);
  const auto i = static_cast<std::size_t>(at);
  if (i + 1 >= poses.size()) return poses.back();
  const ReplayPose& a = poses[i];
  const ReplayPose& b = poses[i + 1];
  // Faster than 100 m/s between two poses is no drive: the car was put somewhere else.
  if (glm::length(b.position - a.position) > 100.0 * span) return at - static_cast<double>(i) < 0.5 ? a : b;
  const float f = static_cast<float>(at - static_cast<double>(i));
  return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}

double PoseSeconds(const Replay& r) {
  if (r.carPoses.size() < 2) return 0;
  return static_cast<double>(r.carPoses.size() - 1) * r.fixedDeltaTime * Replay::kPoseEvery;
}

bool BetterRun(const Replay& a, const Replay& b) {
  if (a.end != RunEnd::Won) return false;
  if (b.end != RunEnd::Won) return true;
  if (a.stars != b.stars) return a.stars > b.stars;
  return a.seconds < b.seconds;
}

std::string EncodeReplay(const Replay& r) {
  Writer w;
  w.Raw(kMagic, sizeof kMagic);
  w.Put(Replay::kVersion);
  for (const int v : {r.mode, r.level, r.vehicle, r.challenge}) w.Put(static_cast<std::int32_t>(v));
  w.Put(r.seed);
  w.Put(static_cast<std::uint32_t>(r.randomState.size()));
  for (const std::uint32_t word : r.randomState) w.Put(word);
  for (const double v : {r.clock.time, r.clock.unscaledTime, r.clock.fixedTime, r.clock.realtime,
                         r.clock.fixedAccumulator}) {
    w.Put(v);
  }
  w.Put(r.clock.timeScale);
  w.Put(static_cast<std::int32_t>(r.clock.frameCount));
  w.Put(r.fixedDeltaTime);
  w.Put(std::string_view(r.levelFile));
  w.Put(r.levelHash);
  w.Put(static_cast<std::uint32_t>(r.settings.size()));
  for (const auto& [key, value] : r.settings) {
    w.Put(std::string_view(key));
    w.Put(static_cast<std::int32_t>(value));
  }
  w.Put(static_cast<std::uint32_t>(r.frames.size()));
  float lastStep = 0;
  for (std::size_t i = 0; i < r.frames.size(); ++i) {
    const ReplayFrame& f = r.frames[i];
    const bool newStep = i == 0 || std::memcmp(&f.deltaTime, &lastStep, sizeof(float)) != 0;
    w.Put(static_cast<std::uint8_t>((newStep ? kNewTimeStep : 0) | (f.presses.empty() ? 0 : kHasPresses) |
                                    (f.early.empty() ? 0 : kHasEarlyPresses)));
    if (newStep) w.Put(f.deltaTime);
    lastStep = f.deltaTime;
    for (const auto* list : {&f.early, &f.presses}) {
      if (list->empty()) continue;
      w.Put(static_cast<std::uint32_t>(list->size()));
      for (const std::string& path : *list) w.Put(std::string_view(path));
    }
  }
  w.Put(static_cast<std::uint32_t>(r.steps.size()));
  DriveInputs last;
  for (const DriveInputs& s : r.steps) {
    std::uint8_t mask = 0;
    for (std::size_t a = 0; a < kAxes.size(); ++a) {
      if (std::memcmp(&(s.*kAxes[a]), &(last.*kAxes[a]), sizeof(float)) != 0) mask |= 1u << a;
    }
    if (s.gearInput != last.gearInput) mask |= kGearBit;
    w.Put(mask);
    for (std::size_t a = 0; a < kAxes.size(); ++a) {
      if (mask & (1u << a)) w.Put(s.*kAxes[a]);
    }
    if (mask & kGearBit) w.Put(static_cast<std::int32_t>(s.gearInput));
    last = s;
  }
  w.Put(static_cast<std::uint8_t>(r.end));
  w.Put(static_cast<std::int32_t>(r.stars));
  w.Put(r.seconds);
  w.Put(static_cast<std::int32_t>(r.levelStartStep));
  w.Put(static_cast<std::uint32_t>(r.carPoses.size()));
  const bool trailer = !r.carPoses.empty() && r.trailerPoses.size() == r.carPoses.size();
  w.Put(static_cast<std::uint8_t>(trailer ? 1 : 0));
  for (std::size_t i = 0; i < r.carPoses.size(); ++i) {
    w.Put(r.carPoses[i]);
    if (trailer) w.Put(r.trailerPoses[i]);
  }
  w.Raw(kEnd, sizeof kEnd);
  return std::move(w.text());
}

std::string DecodeReplay(std::string_view bytes, Replay& out) {
  Reader in(bytes);
  char magic[sizeof kMagic];
  if (!in.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    return "it is not a replay of this game";
  }
  const auto version = in.Get<std::uint32_t>();
  if (!in.ok()) return "it is cut short (it ends in its header)";
  if (version != Replay::kVersion) {
    return "it was recorded by another version of the game (replay version " + std::to_string(version) +
           "; this game plays version " + std::to_string(Replay::kVersion) + ")";
  }
  Replay r;
  r.mode = in.Get<std::int32_t>();
  r.level = in.Get<std::int32_t>();
  r.vehicle = in.Get<std::int32_t>();
  r.challenge = in.Get<std::int32_t>();
  r.seed = in.Get<std::uint32_t>();
  const std::uint32_t words = in.Count(4);
  r.randomState.resize(words);
  for (std::uint32_t& word : r.randomState) word = in.Get<std::uint32_t>();
  r.clock.time = in.Get<double>();
  r.clock.unscaledTime = in.Get<double>();
  r.clock.fixedTime = in.Get<double>();
  r.clock.realtime = in.Get<double>();
  r.clock.fixedAccumulator = in.Get<double>();
  r.clock.timeScale = in.Get<float>();
  r.clock.frameCount = in.Get<std::int32_t>();
  r.fixedDeltaTime = in.Get<float>();
  r.levelFile = in.Text();
  r.levelHash = in.Get<std::uint64_t>();
  const std::uint32_t settings = in.Count(5);
  for (std::uint32_t i = 0; i < settings && in.ok(); ++i) {
    std::string key = in.Text();
    const int value = in.Get<std::int32_t>();
    r.settings.emplace_back(std::move(key), value);
  }
  const std::uint32_t frames = in.Count(1);
  r.frames.reserve(frames);
  float step = 0;
  for (std::uint32_t i = 0; i < frames && in.ok(); ++i) {
    const auto flags = in.Get<std::uint8_t>();
    if (flags & kNewTimeStep) step = in.Get<float>();
    else if (i == 0) return "it is damaged (its first frame has no time step)";
    ReplayFrame& f = r.frames.emplace_back();
    f.deltaTime = step;
    for (const auto& [bit, list] : {std::pair{kHasEarlyPresses, &f.early}, std::pair{kHasPresses, &f.presses}}) {
      if (!(flags & bit)) continue;
      const std::uint32_t presses = in.Count(4);
      for (std::uint32_t p = 0; p < presses && in.ok(); ++p) list->push_back(in.Text());
    }
  }
  const std::uint32_t steps = in.Count(1);
  r.steps.reserve(steps);
  DriveInputs s;
  for (std::uint32_t i = 0; i < steps && in.ok(); ++i) {
    const auto mask = in.Get<std::uint8_t>();
    for (std::size_t a = 0; a < kAxes.size(); ++a) {
      if (mask & (1u << a)) s.*kAxes[a] = in.Get<float>();
    }
    if (mask & kGearBit) s.gearInput = in.Get<std::int32_t>();
    r.steps.push_back(s);
  }
  const auto end = in.Get<std::uint8_t>();
  if (in.ok() && end > static_cast<std::uint8_t>(RunEnd::Failed)) return "it is damaged (its run ends in no known way)";
  r.end = static_cast<RunEnd>(end);
  r.stars = in.Get<std::int32_t>();
  r.seconds = in.Get<float>();
  r.levelStartStep = in.Get<std::int32_t>();
  const std::uint32_t poses = in.Count(28);
  const bool trailer = in.Get<std::uint8_t>() != 0;
  r.carPoses.reserve(poses);
  for (std::uint32_t i = 0; i < poses && in.ok(); ++i) {
    r.carPoses.push_back(in.Pose());
    if (trailer) r.trailerPoses.push_back(in.Pose());
  }
  char mark[sizeof kEnd];
  if (!in.ok() || !in.Raw(mark, sizeof mark) || std::memcmp(mark, kEnd, sizeof kEnd) != 0) {
    return "it is cut short (it ends at byte " + std::to_string(in.at()) + " of its recording)";
  }
  if (in.at() != bytes.size()) return "it is damaged (there is more after its end)";
  out = std::move(r);
  return {};
}

std::string SaveReplay(const Replay& replay, const std::filesystem::path& file) {
  const std::string bytes = EncodeReplay(replay);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
    return "cannot write " + file.string();
  }
  return {};
}

std::string LoadReplay(const std::filesystem::path& file, Replay& out) {
  std::string bytes;
  if (!ReadWhole(file, bytes)) return "cannot read it";
  return DecodeReplay(bytes, out);
}

std::string CheckReplayLevel(const Replay& replay, const std::filesystem::path& assets) {
  const std::string expected = LevelFileOf(replay.mode, replay.level, replay.challenge);
  std::string bytes;
  if (expected.empty() || expected != replay.levelFile || !ReadWhole(assets / expected, bytes)) {
    return "it names level " + std::to_string(replay.level) + " of mode " + std::to_string(replay.mode) +
           ", which this game does not have";
  }
  if (Hash(bytes) != replay.levelHash) {
    return "its level (" + expected + ") has changed since it was recorded";
  }
  std::error_code ec;
  const auto vehicle = assets / (std::string(kVehiclePrefix) + std::to_string(replay.vehicle + 1) + ".json");
  if (replay.vehicle < 0 || !std::filesystem::exists(vehicle, ec)) {
    return "it names vehicle " + std::to_string(replay.vehicle) + ", which this game does not have";
  }
  return {};
}

void ApplyReplaySettings(const Replay& replay, engine::SettingsStore& prefs) {
  prefs.SetInt(keys::kModeSelected, replay.mode);
  prefs.SetInt(keys::kSelectedLevel, replay.level);
  prefs.SetInt(keys::kSelectedVehicle, replay.vehicle);
  for (const auto& [key, value] : replay.settings) prefs.SetInt(key, value);
}

}  // namespace parkwell
