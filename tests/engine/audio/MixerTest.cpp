// The mixer through the recording backend: overlapping voices, replacing, volume and mute, looping and ending,
// pitch, the limiter, pause and running out of voices.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "AudioTestSupport.h"

namespace engine {
namespace {

using namespace audio_test;

// Drives the mixer directly, without a world. Tests start voices on sources, pull sound out of the
// recorder and check both the samples and what the mixer reports about each voice. Playback moves
// only when sound is rendered or the system is updated, so the tests work with exact positions.
class MixerTest : public ::testing::Test {
 protected:
  // Members are initialized in the order they are declared, so recorder has to stay above system,
  // which takes ownership of it here.
  MixerTest() : recorder(new RecordingBackend), system(std::unique_ptr<AudioBackend>(recorder)) {}

  Mixer& mixer() { return system.mixer(); }
  // Returns both channels interleaved; wrap it in Left before measuring a frequency, or the
  // doubled samples would halve every pitch.
  std::vector<float> Render(double seconds) { return recorder->Render(seconds); }

  RecordingBackend* recorder;  // owned by the system
  AudioSystem system;
  std::shared_ptr<AudioClip> low = ToneClip(440, 1.0);
  std::shared_ptr<AudioClip> high = ToneClip(1000, 1.0);
};

TEST_F(MixerTest, VoicesOnOneSourceOverlapAndBothAreHeard) {
  const SourceId source = mixer().CreateSource();
  mixer().Play(source, low);
  mixer().Play(source, high);
  const auto left = Left(Render(0.2));
  EXPECT_NEAR(Strength(left, 440), 0.15f, 0.015f);
  EXPECT_NEAR(Strength(left, 1000), 0.15f, 0.015f);
}

TEST_F(MixerTest, AStoppedVoiceFadesOutWithinMillisecondsAndEndsAtOnce) {
  const SourceId source = mixer().CreateSource();
  const VoiceId a = mixer().Play(source, low);
  Render(0.05);
  mixer().Stop(a);
  const VoiceId b = mixer().Play(source, high);
  // The voice counts as ended as soon as it is stopped, although its fade is still to be rendered.
  // That is why the 440 Hz level is only read from 10 ms on.
  EXPECT_FALSE(mixer().IsPlaying(a));
  EXPECT_TRUE(mixer().IsPlaying(b));
  const auto out = Render(0.2);
  EXPECT_GT(Peak(Left(out)), 0.25f);
  const auto after = Left(out, 0.01);
  EXPECT_LT(Strength(after, 440), 0.002f);
  EXPECT_NEAR(Strength(after, 1000), 0.15f, 0.015f);
}

TEST_F(MixerTest, SourceVolumeScalesAmplitudeAndMuteSilencesIncludingRunningVoices) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float expectedAmplitude;
  };
  const Case cases[] = {{"full", 1, false, 0.3f}, {"half", 0.5f, false, 0.15f}, {"quarter", 0.25f, false, 0.075f},
                        {"muted", 1, true, 0}, {"muted at half", 0.5f, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SourceId source = mixer().CreateSource();
    mixer().Play(source, low, {.loop = true});
    mixer().Play(source, high, {.loop = true});  // the one-shot kind of voice follows the source too
    Render(0.05);
    mixer().SetSourceVolume(source, c.volume);
    mixer().SetSourceMute(source, c.mute);
    const auto settled = Left(Render(0.3), 0.01);
    // Strength reads half the amplitude, so the half-volume case expects 0.3 * 0.5 / 2 = 0.075.
    // Mute wins over whatever volume is set.
    EXPECT_NEAR(Strength(settled, 440), c.expectedAmplitude / 2, 0.01f);
    EXPECT_NEAR(Strength(settled, 1000), c.expectedAmplitude / 2, 0.01f);
    if (c.mute) {
      EXPECT_EQ(Peak(settled), 0.0f);
    }
    // The voices loop and would sound on into the next case. Releasing their source ends them, and
    // the short render uses up the fade.
    mixer().ReleaseSource(source);
    Render(0.02);
  }
}

TEST_F(MixerTest, AVolumeSetBeforeTheStartAppliesFromTheFirstSample) {
  const SourceId source = mixer().CreateSource();
  mixer().SetSourceVolume(source, 0.5f);
  mixer().Play(source, ToneClip(440, 0.5, 0.5f));
  // 5 ms hold two full cycles of 440 Hz, so the true peak of 0.5 * 0.5 = 0.25 is reached. A gain
  // that slid down from 1 would show up as a higher peak.
  EXPECT_NEAR(Peak(Left(Render(0.005))), 0.25f, 0.01f);
}

TEST_F(MixerTest, ALoopingVoicePlaysOnPastTheClipEndAndAPlainOneEnds) {
  const auto shortClip = ToneClip(500, 0.1);
  const SourceId source = mixer().CreateSource();
  const VoiceId looping = mixer().Play(source, shortClip, {.loop = true});
  const VoiceId once = mixer().Play(mixer().CreateSource(), ToneClip(1000, 0.1));
  const auto out = Render(0.35);
  EXPECT_TRUE(mixer().IsPlaying(looping));
  EXPECT_FALSE(mixer().IsPlaying(once));
  const auto tail = Left(out, 0.15);
  EXPECT_NEAR(Strength(tail, 500), 0.15f, 0.015f);
  EXPECT_LT(Strength(tail, 1000), 0.002f);
  // At 0.35 s the 0.1 s clip is halfway through its fourth pass. With the loop off it ends at 0.4
  // s, before the 0.47 s reached by the next render.
  mixer().SetVoiceLoop(looping, false);
  Render(0.12);
  EXPECT_FALSE(mixer().IsSourcePlaying(source));
}

TEST_F(MixerTest, PitchTwoHalvesTheDurationAndDoublesTheFrequency) {
  const auto clip = ToneClip(400, 0.2);
  const SourceId fast = mixer().CreateSource();
  mixer().SetSourcePitch(fast, 2);
  const VoiceId atDouble = mixer().Play(fast, clip);
  const VoiceId atNormal = mixer().Play(mixer().CreateSource(), clip);
  // At pitch 2 the 0.2 s clip lasts 0.1 s, so stopping at 0.09 s measures both voices while they
  // still sound.
  const auto first = Left(Render(0.09));
  EXPECT_TRUE(mixer().IsPlaying(atDouble));
  EXPECT_NEAR(Strength(first, 800), 0.15f, 0.015f);
  EXPECT_NEAR(Strength(first, 400), 0.15f, 0.015f);
  Render(0.02);  // 0.11 s in: the fast voice has played all 0.2 s of its clip
  EXPECT_FALSE(mixer().IsPlaying(atDouble));
  EXPECT_TRUE(mixer().IsPlaying(atNormal));
  Render(0.1);
  EXPECT_FALSE(mixer().IsPlaying(atNormal));
}

TEST_F(MixerTest, TheLimiterKeepsALoudMixBelowFullScale) {
  // Twelve voices at 220, 440 and 660 Hz, four of each, could add up to 10.8 without a limiter.
  // The lower bound below makes sure the mix is held near full scale and not simply turned far
  // down.
  for (int i = 0; i < 12; ++i) mixer().Play(mixer().CreateSource(), ToneClip(220.0f * (1 + i % 3), 0.5, 0.9f));
  const auto out = Render(0.5);
  EXPECT_LT(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.8f);
}

TEST_F(MixerTest, MasterVolumeScalesAndPauseHoldsThePlace) {
  const VoiceId voice = mixer().Play(Mixer::kDefaultSource, ToneClip(440, 0.3));
  mixer().SetMasterVolume(0.5f);
  EXPECT_NEAR(Strength(Left(Render(0.1), 0.01), 440), 0.075f, 0.005f);
  mixer().SetPaused(true);
  // The pause is longer than the whole 0.3 s clip, so a voice that moved on in silence would have
  // ended. It stays at 0.1 s, and the 0.2 s left fit into the last render.
  EXPECT_EQ(Peak(Render(0.5)), 0.0f);
  EXPECT_TRUE(mixer().IsPlaying(voice));
  EXPECT_NEAR(mixer().VoiceTime(voice), 0.1f, 0.001f);
  mixer().SetPaused(false);
  Render(0.25);
  EXPECT_FALSE(mixer().IsPlaying(voice));
}

TEST_F(MixerTest, WithEveryVoiceBusyTheOldestPlainVoiceGivesWay) {
  const VoiceId music = mixer().Play(Mixer::kDefaultSource, low, {.loop = true});
  std::vector<VoiceId> shots;
  // With the music this asks for six voices more than there are, so the six oldest shots give way.
  // The music is older than all of them but is spared because it loops.
  for (int i = 0; i < Mixer::kMaxVoices + 5; ++i) shots.push_back(mixer().Play(Mixer::kDefaultSource, high));
  EXPECT_EQ(mixer().PlayingVoices(), Mixer::kMaxVoices);
  EXPECT_TRUE(mixer().IsPlaying(music));
  EXPECT_FALSE(mixer().IsPlaying(shots.front()));
  EXPECT_TRUE(mixer().IsPlaying(shots.back()));
  mixer().Stop(shots.front());  // a stale id changes nothing
  EXPECT_EQ(mixer().PlayingVoices(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, NothingPlaysFromANullClipOrAReleasedSource) {
  const SourceId source = mixer().CreateSource();
  // A refused Play returns an id that tests as false, which callers can check.
  EXPECT_FALSE(mixer().Play(source, nullptr));
  mixer().ReleaseSource(source);
  EXPECT_FALSE(mixer().Play(source, low));
  EXPECT_EQ(Peak(Render(0.05)), 0.0f);
}

TEST_F(MixerTest, TheRecorderLogsStartedClipsAndKeepsPumpedSound) {
  mixer().Play(Mixer::kDefaultSource, ToneClip(440, 0.2, 0.5f, "Beep"));
  for (int frame = 0; frame < 10; ++frame) system.Update(1.0 / 60);
  EXPECT_EQ(recorder->playedClips(), std::vector<std::string>{"Beep"});
  // Ten updates of 1/60 s make 8000 frames at 48 kHz, two samples each. The tolerance of 2 allows
  // one frame of rounding.
  EXPECT_NEAR(static_cast<double>(recorder->recorded().size()), 2 * 8000.0, 2);
  EXPECT_NEAR(Peak(recorder->recorded()), 0.5f, 0.01f);
}

TEST(NullBackendTest, VoicesEndAsGameTimePasses) {
  AudioSystem system(nullptr);
  EXPECT_EQ(system.backend().name(), "null");
  const VoiceId voice = system.mixer().Play(Mixer::kDefaultSource, ToneClip(440, 0.25));
  // 14 frames are 0.233 s and 16 are 0.267 s, on either side of the clip's 0.25 s. Frame 15 falls
  // exactly on the end, where rounding would decide, so it is not checked.
  for (int frame = 0; frame < 14; ++frame) system.Update(1.0 / 60);
  EXPECT_TRUE(system.mixer().IsPlaying(voice));
  for (int frame = 0; frame < 2; ++frame) system.Update(1.0 / 60);
  EXPECT_FALSE(system.mixer().IsPlaying(voice));
}

// A clip whose samples are made on first use, counting how often that happens.
std::shared_ptr<AudioClip> CountingClip(double seconds, int& made) {
  const auto frames = static_cast<std::int64_t>(seconds * kRate);
  return std::make_shared<AudioClip>("counted", 1, frames, [frames, &made] {
    ++made;
    return std::vector<AudioClip::Sample>(static_cast<std::size_t>(frames), 8000);
  });
}

TEST(NullBackendTest, ItsVoicesKeepTimeWithoutMakingTheirClipsWhileAHeardMixerMakesThemOnce) {
  int made = 0;
  const auto clip = CountingClip(0.25, made);
  {
    AudioSystem silent(nullptr);
    const VoiceId voice = silent.mixer().Play(Mixer::kDefaultSource, clip, VoiceParams{.loop = true});
    silent.mixer().Play(Mixer::kDefaultSource, clip);
    for (int frame = 0; frame < 60; ++frame) silent.Update(1.0 / 60);
    EXPECT_TRUE(silent.mixer().IsPlaying(voice));
    EXPECT_EQ(silent.mixer().PlayingVoices(), 1) << "the plain voice ended on time";
  }
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->made());

  auto* recorder = new RecordingBackend;
  AudioSystem heard{std::unique_ptr<AudioBackend>(recorder)};
  heard.mixer().Play(Mixer::kDefaultSource, clip);
  heard.mixer().Play(Mixer::kDefaultSource, clip);
  EXPECT_NEAR(Peak(recorder->Render(0.1)), 2 * 8000.0f / 32767, 0.01f);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace engine
