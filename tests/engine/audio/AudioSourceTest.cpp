// Audio sources and the listener in a world: play, one-shots on top, replace, stop, volume and mute applied at
// once, play on awake, disabling, a world without sound, and clips named in a template.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

namespace engine {
namespace {

using namespace audio_test;
using testing_support::Harness;

// A world with one AudioSystem whose backend mixes on request instead of driving a device. Tests
// act through AudioSource or AudioListener, then either render directly from the recorder or step
// the harness, which moves the sound along with game time. Levels are read with Strength, so a
// steady tone of amplitude 0.3 shows up as about 0.15.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<RecordingBackend>();
    // Keep the raw pointer before the move, as backend is null afterwards. The world owns the
    // system and the system owns the backend, so recorder is valid as long as h keeps its world.
    recorder = backend.get();
    h.world().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
  }

  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    SceneObject* object = h.Create("Speaker");
    // The object stays inactive until the flag and the clip are set. Activating it is what
    // triggers play on awake, so on a live object that moment would come before there was a clip
    // to play.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(playOnAwake);
    source->SetClip(std::move(clip));
    object->SetActive(true);
    return source;
  }
  std::vector<float> Render(double seconds) { return Left(recorder->Render(seconds)); }

  Harness h;
  RecordingBackend* recorder = nullptr;
  std::shared_ptr<AudioClip> music = ToneClip(440, 2.0, 0.3f, "Music");
  std::shared_ptr<AudioClip> click = ToneClip(1000, 0.5, 0.3f, "Click");
};

TEST_F(AudioSourceTest, AOneShotPlaysOnTopOfThePlayingClip) {
  AudioSource* source = MakeSource(music);
  source->Play();
  source->PlayOneShot(click);
  // Both clicks start at the same sample and so add in phase: 0.3 + 0.3 * 0.5 = 0.45, which
  // Strength reads as 0.225.
  source->PlayOneShot(click, 0.5f);  // overlapping one-shots add up
  const auto out = Render(0.2);
  EXPECT_NEAR(Strength(out, 440), 0.15f, 0.015f);
  EXPECT_NEAR(Strength(out, 1000), 0.225f, 0.02f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayReplacesTheMainClipButLeavesOneShots) {
  AudioSource* source = MakeSource(music);
  source->Play();
  source->PlayOneShot(ToneClip(700, 1.0));
  Render(0.05);
  source->SetClip(click);
  source->Play();
  const auto out = Render(0.2);
  // Skipping 480 samples, 10 ms at 48 kHz, leaves out the short fade of the replaced clip.
  EXPECT_LT(Strength(std::vector<float>(out.begin() + 480, out.end()), 440), 0.002f);
  EXPECT_NEAR(Strength(out, 1000), 0.15f, 0.015f);
  EXPECT_NEAR(Strength(out, 700), 0.15f, 0.015f);
  // The log is in order of starting, and "tone" is the default name ToneClip gives. SetClip adds
  // no entry of its own; the second Play does.
  EXPECT_EQ(recorder->playedClips(), (std::vector<std::string>{"Music", "tone", "Click"}));
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyAtOnceToEverythingTheSourcePlays) {
  AudioSource* source = MakeSource(music);
  source->Play();
  source->PlayOneShot(click);
  Render(0.05);
  // No new Play follows, so the change has to reach voices that are already running: 0.3 * 0.5
  // gives amplitude 0.15 and a reading of 0.075. The click lasts 0.5 s and only 0.35 s is rendered
  // in all, so neither clip can end early and pass for a quieter one.
  source->SetVolume(0.5f);
  auto out = Render(0.2);
  out.erase(out.begin(), out.begin() + 480);
  EXPECT_NEAR(Strength(out, 440), 0.075f, 0.008f);
  EXPECT_NEAR(Strength(out, 1000), 0.075f, 0.008f);
  source->SetMute(true);
  out = Render(0.1);
  EXPECT_EQ(Peak(std::vector<float>(out.begin() + 480, out.end())), 0.0f);
  EXPECT_TRUE(source->isPlaying());  // muted, not stopped
  // Out-of-range volumes are clamped, here from 3 to 1.
  source->SetVolume(3);
  EXPECT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAndALoopingOneGoesOn) {
  AudioSource* once = MakeSource(ToneClip(500, 0.3));
  AudioSource* looped = MakeSource(ToneClip(800, 0.3));
  looped->SetLoop(true);
  once->Play();
  looped->Play();
  h.StepSeconds(0.5);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  // Turning the loop off lets the current pass finish. After 0.5 s the 0.3 s clip is 0.2 s into
  // its second pass, so it ends 0.1 s later, well inside the next 0.35 s.
  looped->SetLoop(false);
  h.StepSeconds(0.35);
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioSourceTest, PitchTwoPlaysTheClipInHalfTheTime) {
  AudioSource* source = MakeSource(ToneClip(500, 0.4));
  source->SetPitch(2);
  source->Play();
  h.StepSeconds(0.15);
  EXPECT_TRUE(source->isPlaying());
  // Playback time counts seconds of the clip, not of the game: 0.15 s at pitch 2 is 0.3 s. After
  // 0.25 s the voice would be at 0.5 s, past the 0.4 s the clip has.
  EXPECT_NEAR(source->playbackTime(), 0.3f, 0.04f);
  h.StepSeconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndItsOneShots) {
  AudioSource* source = MakeSource(music);
  source->Play();
  source->PlayOneShot(click);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  const auto out = Render(0.1);
  EXPECT_EQ(Peak(std::vector<float>(out.begin() + 480, out.end())), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenActivatedAndDeactivatingStops) {
  AudioSource* source = MakeSource(music, true);
  EXPECT_TRUE(source->isPlaying());
  // Deactivating the object and disabling the component each stop the sound by themselves, and
  // each activation starts it again without a call to Play.
  source->sceneObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->sceneObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
  AudioSource* source = MakeSource(music);
  source->Play();
  h.world().Destroy(&source->sceneObject());
  // The step gives the world a frame to carry out the removal. The source must not be touched
  // after it, so the silence is read from the recorder.
  h.Step();
  const auto out = Render(0.1);
  EXPECT_EQ(Peak(std::vector<float>(out.begin() + 480, out.end())), 0.0f);
}

TEST_F(AudioSourceTest, TheListenerSetsMasterVolumeAndPause) {
  auto* listener = h.CreateWith<AudioListener>("Camera");
  AudioSource* source = MakeSource(music);
  source->Play();
  listener->SetVolume(0.5f);
  EXPECT_EQ(AudioListener::Volume(h.world()), 0.5f);
  auto out = Render(0.1);
  EXPECT_NEAR(Strength(std::vector<float>(out.begin() + 480, out.end()), 440), 0.075f, 0.008f);
  listener->SetPause(true);
  // Pause is checked from the first sample, without the 10 ms allowance the volume change gets,
  // and the source still counts as playing.
  EXPECT_EQ(Peak(Render(0.1)), 0.0f);
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSourceWithoutSound, AWorldWithoutAnAudioSystemPlaysNothingAndDoesNotFail) {
  Harness h;
  auto* source = h.CreateWith<AudioSource>("Speaker");
  source->SetClip(ToneClip(440, 0.2));
  source->Play();
  source->PlayOneShot(ToneClip(440, 0.2));
  source->SetVolume(0.2f);
  // With no mixer there is no voice to report, so even a source just told to play is not playing.
  // The master volume falls back to 1 and ignores the source's own 0.2.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioListener::Volume(h.world()), 1.0f);
  h.Step(3);
}

TEST_F(AudioSourceTest, ATemplateSetsTheFieldsAndNamesASynthesizedClip) {
  testing_support::TempAssets assets;
  h.UseAssets(assets.root());
  assets.Write("Speaker.json", R"({"name": "Speaker", "components": [{"type": "AudioSource",
    "clip": "Audio/ButtonClick", "volume": 0.4, "pitch": 1.5, "loop": true, "mute": false, "playOnAwake": true}]})");
  SceneObject* object = Instantiate(h.world(), "Speaker");
  ASSERT_NE(object, nullptr);
  auto* source = object->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "ButtonClick");
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->isPlaying());

  assets.Write("Broken.json", R"({"name": "Broken", "components": [{"type": "AudioSource", "clip": "Audio/NoSuchSound"}]})");
  // An unknown clip name fails the whole template. The load returns null and records an error that
  // must name the clip, so that a typing mistake can be found.
  EXPECT_EQ(h.resources().TryLoadTemplate("Broken"), nullptr);
  ASSERT_FALSE(h.resources().errors().empty());
  EXPECT_NE(std::string(h.resources().errors().back().what()).find("NoSuchSound"), std::string::npos);
}

}  // namespace
}  // namespace engine
