// The synthesized clips: every name the game asks for exists, each one sounds (not silent, never clipping,
// the length it should have), loops join without a click, horns are harmonic and tunes are in tune.
#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/synth/ClipRecipes.h"

namespace engine {
namespace {

using namespace audio_test;

// One row of the table below. The first test compares the names with ClipNames() as a sequence, so
// a new clip has to be added here at the same position as in the library. Rows that leave out the
// last value are clips that do not loop.
struct Expected {
  const char* name;
  float minSeconds;
  float maxSeconds;
  bool loops = false;
};

// Lengths are what each use needs: clicks and ticks are over before the next tap, the engine start fills the
// game's 1.5-second start-up wait, music loops last 20-40 seconds.
const Expected kClips[] = {
    {"ButtonClick", 0.03f, 0.12f},  {"Parking", 0.5f, 1.5f},       {"LevelWin", 1.5f, 3.5f},
    {"CoinPickup", 0.2f, 0.7f},     {"ScrollTick", 0.01f, 0.06f},  {"Purchase", 0.5f, 1.5f},
    {"PurchaseFailed", 0.3f, 0.8f}, {"EngineStart", 1.4f, 2.0f},   {"GlassBreaking", 0.8f, 2.0f},
    {"ThunderClap", 2.0f, 5.0f},    {"Checkpoint", 0.3f, 1.0f},    {"Star", 0.4f, 1.2f},
    {"EngineLoop", 0.5f, 3.0f, true}, {"Transition", 0.4f, 1.2f},  {"Impact", 0.3f, 1.0f},
    {"CameraFlash", 0.2f, 0.8f},    {"GearSwitch", 0.1f, 0.5f},    {"ReverseBeep", 0.5f, 1.5f, true},
    {"Moo", 0.8f, 2.0f},
    {"Horn_1", 0.3f, 1.5f},         {"Horn_2", 0.3f, 1.5f},        {"Horn_3", 0.3f, 1.5f},
    {"Win_1", 1.0f, 3.5f},          {"Win_2", 1.0f, 3.5f},         {"Win_3", 1.0f, 3.5f},
    {"Fail_1", 1.0f, 3.5f},         {"Fail_2", 1.0f, 3.5f},        {"Fail_3", 1.0f, 3.5f},
    {"Woosh_1", 0.3f, 1.0f},        {"Woosh_2", 0.3f, 1.0f},       {"Woosh_3", 0.3f, 1.0f},
    {"Alert_1", 0.3f, 1.2f},        {"Alert_2", 0.3f, 1.2f},       {"Alert_3", 0.3f, 1.2f},
    {"Music_1", 20, 40, true},      {"Music_2", 20, 40, true},     {"Music_3", 20, 40, true},
};

std::vector<float> MonoOf(const AudioClip& clip, double from = 0, double to = 1e9) {
  std::vector<float> out;
  const auto first = static_cast<std::int64_t>(from * clip.sampleRate());
  const auto last = std::min(clip.frames(), static_cast<std::int64_t>(to * clip.sampleRate()));
  for (std::int64_t i = first; i < last; ++i) {
    float sum = 0;
    for (int c = 0; c < clip.channels(); ++c) sum += clip.At(static_cast<std::size_t>(i * clip.channels() + c));
    out.push_back(sum / static_cast<float>(clip.channels()));
  }
  return out;
}

// Frequencies of the strong local maxima of the spectrum between lo and hi Hz, found on a coarse scan and refined.
std::vector<float> SpectralPeaks(const std::vector<float>& x, float lo, float hi, float relativeFloor) {
  // Each reading runs over all of x, so the scan uses a coarse grid. 2 Hz is still fine enough:
  // under a Hann window of T seconds a tone spreads over about 4 / T Hz, which is nearly 7 Hz even
  // for the longest stretch used here, 0.6 s.
  constexpr float kStep = 2;
  std::vector<float> level;
  for (float hz = lo; hz <= hi; hz += kStep) level.push_back(Strength(x, hz));
  // Needs lo <= hi, since the maximum of an empty list cannot be read.
  const float top = *std::max_element(level.begin(), level.end());
  std::vector<float> peaks;
  // The two end points are never peaks, as each lacks a neighbour to be compared with.
  for (std::size_t i = 1; i + 1 < level.size(); ++i) {
    if (level[i] < relativeFloor * top || level[i] < level[i - 1] || level[i] < level[i + 1]) continue;
    float best = lo + kStep * static_cast<float>(i), bestLevel = 0;
    // Starts one grid step below the peak and climbs in steps of 0.1 Hz. The upper bound moves
    // with best, so the search ends once it is 2 Hz past the strongest reading so far.
    for (float hz = best - kStep; hz <= best + kStep; hz += 0.1f) {
      if (const float s = Strength(x, hz); s > bestLevel) bestLevel = s, best = hz;
    }
    peaks.push_back(best);
  }
  return peaks;
}

TEST(ClipLibraryTest, EveryClipTheGameUsesIsThereAndUnknownNamesAreNull) {
  std::vector<std::string> expected;
  for (const Expected& e : kClips) expected.push_back(e.name);
  EXPECT_EQ(ClipNames(), expected);
  for (const Expected& e : kClips) EXPECT_EQ(IsLoopClip(e.name), e.loops) << e.name;
  EXPECT_EQ(SynthesizeClip("NoSuchClip"), nullptr);
  EXPECT_EQ(LoadClip("Audio/NoSuchClip"), nullptr);
  // These compare pointers, not samples: with or without the "Audio/" prefix, the caller gets the
  // one shared clip.
  EXPECT_EQ(LoadClip("Audio/ButtonClick"), SynthesizeClip("ButtonClick"));
  EXPECT_EQ(LoadClip("ButtonClick"), SynthesizeClip("ButtonClick"));
}

TEST(ClipLibraryTest, ThreadsAskingForOneClipAtOnceShareASingleCopy) {
  auto background = PrepareClipsInBackground();
  std::vector<std::shared_ptr<AudioClip>> got(4);
  {
    // The inner scope matters: the jthreads join when the vector is destroyed, so every element of
    // got is written before it is read. Each thread writes only its own element and needs no lock.
    std::vector<std::jthread> askers;
    for (auto& clip : got) askers.emplace_back([&clip] { clip = SynthesizeClip("Music_2"); });
  }
  background.join();
  ASSERT_NE(got[0], nullptr);
  for (const auto& clip : got) EXPECT_EQ(clip, got[0]);
  for (const std::string& name : ClipNames()) EXPECT_EQ(SynthesizeClip(name), SynthesizeClip(name));
}

TEST(ClipLibraryTest, EveryClipSoundsWithoutClippingAndHasItsLength) {
  RecordingBackend* recorder = new RecordingBackend;
  AudioSystem system{std::unique_ptr<AudioBackend>(recorder)};
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    const auto clip = SynthesizeClip(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), e.name);
    EXPECT_EQ(clip->sampleRate(), AudioClip::kSampleRate);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    float clipPeak = 0;
    double sum = 0;
    for (AudioClip::Sample sample : clip->samples()) {
      const float s = AudioClip::ToFloat(sample);
      clipPeak = std::max(clipPeak, std::abs(s)), sum += s;
    }
    EXPECT_LT(clipPeak, 1.0f);
    // No offset: it would eat headroom and thump whenever a voice of the clip is cut.
    EXPECT_LT(std::abs(sum / static_cast<double>(clip->samples().size())), 0.005);

    // A short rendering through the mixer, as the game would hear it.
    system.mixer().Play(Mixer::kDefaultSource, clip);
    const auto heard = recorder->Render(std::min(clip->length(), 2.0f));
    EXPECT_GT(Rms(heard), 0.02f);
    EXPECT_LT(Peak(heard), 1.0f);
    system.mixer().StopAll();
    recorder->Render(0.01);
  }
}

TEST(ClipLibraryTest, TheNoisyClipsComeOutTheSameEveryTime) {
  using namespace synth;
  // Calls the recipes directly, because SynthesizeClip hands out one shared clip and would only
  // compare it with itself. The samples must match exactly, so the noise has to be repeatable.
  // Woosh takes an argument and is checked separately.
  for (auto* make : {GlassBreaking, ThunderClap, EngineStart, EngineLoop}) {
    ClipBuffer first = make(), second = make();
    EXPECT_EQ(first.Channel(0), second.Channel(0));
  }
  EXPECT_EQ(Woosh(2).Channel(0), Woosh(2).Channel(0));
}

TEST(ClipLibraryTest, LoopsJoinWithoutAClick) {
  for (const Expected& e : kClips) {
    if (!e.loops) continue;
    const auto clip = SynthesizeClip(e.name);
    std::vector<float> s(clip->samples().size());
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = clip->At(i);
    const auto channels = static_cast<std::size_t>(clip->channels());
    for (std::size_t c = 0; c < channels; ++c) {
      SCOPED_TRACE(std::string(e.name) + " channel " + std::to_string(c));
      double meanStep = 0;
      for (std::size_t i = c + channels; i < s.size(); i += channels) meanStep += std::abs(s[i] - s[i - channels]);
      meanStep /= static_cast<double>(s.size() / channels - 1);
      // Across the loop point the wave moves no more than it does on an ordinary sample.
      EXPECT_LE(std::abs(s[c] - s[s.size() - channels + c]), 3 * meanStep + 1e-4);
    }
  }
}

TEST(ClipLibraryTest, ClicksAndTicksAreShortAndFrontLoaded) {
  for (const char* name : {"ButtonClick", "ScrollTick", "GearSwitch"}) {
    SCOPED_TRACE(name);
    const auto clip = SynthesizeClip(name);
    const float all = Rms(MonoOf(*clip));
    const float late = Rms(MonoOf(*clip, clip->length() * 0.5));
    // Half the overall level means the second half of the clip holds less than an eighth of its
    // energy.
    EXPECT_LT(late, all * 0.5f);
  }
}

TEST(ClipLibraryTest, HornsAreHarmonic) {
  struct Horn {
    const char* name;
    double from, to;
    std::vector<float> fundamentals;
  };
  const Horn horns[] = {{"Horn_1", 0.1, 0.5, {370, 466}}, {"Horn_2", 0.02, 0.12, {440, 554.4f}}};
  for (const Horn& horn : horns) {
    SCOPED_TRACE(horn.name);
    // The low floor of 5 percent lets weak overtones count, yet stays above the side lobes a Hann
    // window adds to a single tone, about 3 percent of its peak.
    const auto peaks = SpectralPeaks(MonoOf(*SynthesizeClip(horn.name), horn.from, horn.to), 150, 3000, 0.05f);
    // The two fundamentals alone would give two peaks, so four require real overtones.
    EXPECT_GE(peaks.size(), 4u);
    for (float hz : peaks) {
      float nearest = 1;
      for (float f : horn.fundamentals) {
        // Relative distance to the nearest multiple of f. A peak at 1400 Hz is 3.78 times 370, off
        // by 5 percent, but 3.004 times 466, off by 0.1 percent, so it passes. Below half of f the
        // rounding gives 0 and the quotient is infinite, which min ignores.
        nearest = std::min(nearest, std::abs(hz / f - std::round(hz / f)) / std::round(hz / f));
      }
      EXPECT_LT(nearest, 0.015f) << hz << " Hz is not a harmonic";
    }
  }
}

TEST(ClipLibraryTest, TunesAreInEqualTemperament) {
  struct Window {
    const char* name;
    double from, to;
  };
  // Stretches where a note or chord is held.
  const Window windows[] = {{"LevelWin", 1.1, 1.6}, {"Win_1", 0.6, 1.1}, {"Win_2", 0.8, 1.4}, {"Win_3", 0.6, 1.0},
                            {"Fail_1", 0.05, 0.27}, {"Fail_2", 0.6, 1.2}, {"Fail_3", 0.8, 1.3}, {"Parking", 0.3, 0.7},
                            {"Checkpoint", 0.15, 0.4}};
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    // The floor is higher than for the horns because natural overtones need not lie on the scale:
    // a seventh harmonic is about 31 cents off and would fail a tune that is in tune.
    const auto peaks = SpectralPeaks(MonoOf(*SynthesizeClip(w.name), w.from, w.to), 100, 1400, 0.3f);
    // Without this, a silent stretch would pass with nothing checked.
    ASSERT_FALSE(peaks.empty());
    for (float hz : peaks) {
      // The note number, with 69 for 440 Hz and 12 to the octave; its distance from a whole number
      // times 100 is the error in cents. 442 Hz gives 69.08, 8 cents off, and passes; 450 Hz gives
      // 69.39 and fails.
      const float midi = 69 + 12 * std::log2(hz / 440);
      EXPECT_LT(std::abs(midi - std::round(midi)) * 100, 15.0f) << hz << " Hz is off the scale";
    }
  }
}

}  // namespace
}  // namespace engine
