// The sound manager: play modes, non-repeating picks shared across arrays, volumes, and one survivor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"
#include "game/audio/ClipPlayers.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

using parkwell::ClipRef;
using parkwell::SoundManager;
using testing_support::Harness;

namespace {

// Builds a quiet sine wave lasting the given number of seconds. Each call makes a separate clip,
// so a test can tell which one a source holds by comparing clips, even when their samples are the
// same.
ClipRef Tone(const std::string& name, float seconds = 1.0f) {
  const int frames = static_cast<int>(seconds * engine::AudioClip::kSampleRate);
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = 0.2f * std::sin(i * 0.05f);
  return std::make_shared<engine::AudioClip>(name, 1, std::move(samples));
}

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    auto backend = std::make_unique<engine::RecordingBackend>();
    // Taken before the move below, which leaves backend empty. The audio system owns the backend
    // from then on, and the world owns the audio system, so both raw pointers are valid only as
    // long as the harness.
    recorder = backend.get();
    audio = h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    manager = MakeManager("SoundManager");
  }
  // Builds a complete manager with its two sources as child objects. Tests call it again to make a
  // second manager or a replacement, so it must not depend on the manager member.
  SoundManager* MakeManager(const std::string& name) {
    auto* o = h.Create(name);
    auto* bg = h.Create("Music", o)->AddComponent<engine::AudioSource>();
    auto* sfx = h.Create("Effects", o)->AddComponent<engine::AudioSource>();
    // Neither source may start by itself, because a later test counts the voices that are playing.
    bg->SetPlayOnAwake(false);
    sfx->SetPlayOnAwake(false);
    o->SetActive(false);  // fields first, then Awake, as a scene file does it
    auto* m = o->AddComponent<SoundManager>();
    m->bgAudioSource = bg;
    m->sfxAudioSource = sfx;
    // Three clips per array make 0 to 2 the valid indexes and leave two choices whenever the last
    // pick is ruled out.
    for (int i = 0; i < 3; ++i) {
      m->hornAudioClips.push_back(Tone("Horn_" + std::to_string(i)));
      m->wooshAudioClips.push_back(Tone("Woosh_" + std::to_string(i)));
      m->bgAudioClips.push_back(Tone("Music_" + std::to_string(i), 5));
    }
    m->onButtonAudioClip = Tone("ButtonClick", 0.2f);
    m->coinPickupAudioClip = Tone("CoinPickup", 0.3f);
    m->levelWinAudioClip = Tone("LevelWin");
    m->purchaseAudioClip = Tone("Purchase");
    m->purchaseFaliedClip = Tone("PurchaseFailed");
    m->scrollRectAudioClip = Tone("ScrollTick", 0.1f);
    // Activation comes last, so the manager wakes with its sources and clips already in place.
    o->SetActive(true);
    return m;
  }
  // Declared first, so it is built before the constructor body uses it. The pointers below refer
  // to objects that live inside it and do not own them.
  Harness h;
  engine::RecordingBackend* recorder = nullptr;
  engine::AudioSystem* audio = nullptr;
  SoundManager* manager = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, RandomPicksNeverRepeatAndEffectArraysShareTheLastIndex) {
  for (int i = 0; i < 200; ++i) {
    const int before = manager->lastSFXAudio;
    // Horns and wooshes alternate, so each pick follows one from the other array. Both write
    // lastSFXAudio: after woosh 1, horn 1 is ruled out too.
    if (i % 2) manager->PlayHornSound(); else manager->PlayNormalRandomWooshSound();
    EXPECT_NE(manager->lastSFXAudio, before) << "pick " << i;
    // Music keeps its own last index, so a music pick may equal the last effect's index.
    const int music = manager->lastBGAudio;
    manager->PlayBGSound();
    EXPECT_NE(manager->lastBGAudio, music);
  }
  // The last pass has i = 199, which is odd, so the final effect came from the horn array.
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->hornAudioClips[manager->lastSFXAudio]) << "the last pick";
}

TEST_F(SoundManagerTest, APickFromOneClipPlaysItAndFromNoneNothing) {
  manager->winAudioClips = {Tone("Win_1")};
  // Index 0 is the only one in the array and is now also the last pick. Drawing until the index
  // differs would never end here.
  manager->lastSFXAudio = 0;
  manager->PlayNormalRandomWinSound();  // must not hang
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->winAudioClips[0]);
  // With no clips to pick from, the call must leave the source as it was, still holding the win
  // clip.
  manager->failedAudioClips.clear();
  manager->PlayNormalRandomFailedSound();
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->winAudioClips[0]);
}

TEST_F(SoundManagerTest, OneShotsOverlapAndAnEffectReplacesTheLastEffect) {
  manager->PlayOnButtonSound();
  manager->PlayCoinPickupSound();
  EXPECT_EQ(audio->mixer().PlayingVoices(), 2) << "two one-shots in a frame are both heard";
  manager->PlayLevelWinSound();
  manager->PlayPurchaseSound();
  h.Step();
  // The three voices are the two one-shots, which are 0.2 s and 0.3 s long and still sounding
  // after one step, and the purchase sound. The level win sound went through the same source as
  // the purchase sound and was replaced by it.
  EXPECT_EQ(audio->mixer().PlayingVoices(), 3) << "the second effect cut off the first";
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->purchaseAudioClip);
}

TEST_F(SoundManagerTest, SharedClipsAndVolumes) {
  // The reward sound has no clip of its own and uses the scroll tick. The warning below uses the
  // failed purchase clip in the same way, so replacing either clip changes two sounds.
  manager->PlayLevelWinRewardSound();
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->scrollRectAudioClip);
  manager->PlayWarningSound();
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->purchaseFaliedClip);
  // The music volume comes first and the effects volume second. The unequal values would expose a
  // swap.
  manager->ChangeVolume(0, 0.7f);
  EXPECT_EQ(manager->bgAudioSource->volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager->sfxAudioSource->volume(), 0.7f);
  manager->PlayNormalClipFromArray(manager->hornAudioClips, 5);  // outside the array: nothing
  EXPECT_EQ(manager->sfxAudioSource->clip(), manager->purchaseFaliedClip);
}

TEST_F(SoundManagerTest, RemembersStoredVolumesWithoutApplyingThem) {
  // The fixture's manager has to be gone before another is made, or the new one would remove
  // itself as a duplicate. The step lets the destruction take effect.
  h.world().Destroy(&manager->sceneObject());
  h.Step();
  // The preferences must be stored before MakeManager, because the manager's fields are checked
  // straight after it without a step in between.
  h.prefs().SetFloat(parkwell::keys::kBGVolume, 0.5f);
  h.prefs().SetFloat(parkwell::keys::kSFXVolume, 0.8f);
  h.prefs().SetInt(parkwell::keys::kMusicMute, 1);
  SoundManager* m = MakeManager("Again");
  EXPECT_FLOAT_EQ(m->bgVolume, 0.5f);
  EXPECT_FLOAT_EQ(m->sfxVolume, 0.8f);
  EXPECT_EQ(m->musicMutePref, 1);
  // The stored 0.5 reached the manager's field only. The source still plays at full volume and
  // unmuted, although the stored music mute is 1.
  EXPECT_FLOAT_EQ(m->bgAudioSource->volume(), 1.0f);
  EXPECT_FALSE(m->bgAudioSource->mute());
}

// The mute choice silences the whole game from the next scene on: choosing it leaves the running sound alone,
// a scene loaded afterwards is silent, and choosing sound again brings it back at the next load.
TEST_F(SoundManagerTest, TheStoredMuteSilencesTheGameFromTheNextSceneOn) {
  testing_support::TempAssets assets;
  assets.Write("scenes/Next.json", R"({"objects": [{"name": "Something"}]})");
  h.world().Destroy(&manager->sceneObject());
  h.Step();
  h.UseAssets(assets.root());
  MakeManager("SoundManager");
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(h.world()), 1.0f);

  h.prefs().SetInt(parkwell::keys::kMuteAudio, 1);
  // A step without a scene load shows that storing the choice is not enough to silence the sound.
  h.Step();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(h.world()), 1.0f) << "the running sound goes on";
  ASSERT_TRUE(h.scenes().LoadSceneNow("Next"));
  h.Step();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(h.world()), 0.0f);

  h.prefs().SetInt(parkwell::keys::kMuteAudio, 0);
  // Loads the same scene again. The load is what applies the choice, even when the scene does not
  // change.
  ASSERT_TRUE(h.scenes().LoadSceneNow("Next"));
  h.Step();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(h.world()), 1.0f);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  manager->PlayBGSound();
  SoundManager* second = MakeManager("SoundManager (copy)");
  // Reads as empty once the component is destroyed. The raw pointer would dangle after the step,
  // so it must not be used from there on.
  engine::Ref<SoundManager> secondRef(second);
  h.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(SoundManager::Instance(), manager);
  // Survival is read from the persistent flag of the scene that now holds the manager.
  EXPECT_TRUE(manager->sceneObject().scene()->persistent);
  // Removing the duplicate must not disturb the music that the first manager was already playing.
  EXPECT_TRUE(manager->bgAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, ReverseBeepPulsesThenFallsSilent) {
  auto* o = h.Create("Beeper");
  // Kept inactive until the clip is set and the beeper is attached, so the source has something to
  // play when it wakes.
  o->SetActive(false);
  auto* source = o->AddComponent<engine::AudioSource>();
  source->SetClip(Tone("ReverseBeep", 20));
  auto* beep = o->AddComponent<parkwell::ReverseBeepSound>();
  o->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  float low = 1, high = 0;
  // 360 steps, 6 s at 60 steps a second. The lowest and highest volumes are gathered over all of
  // them, since a single reading could fall anywhere in the pulse.
  for (int i = 0; i < 6 * 60; ++i) {
    h.Step();
    low = std::min(low, source->volume());
    high = std::max(high, source->volume());
  }
  EXPECT_GE(low, 0.5f) << "between frames the pulse never drops below half";
  EXPECT_GT(high, 0.95f);
  h.StepSeconds(3);
  // The silence comes from the volume reaching exactly 0 while the source plays on, so isPlaying
  // cannot tell whether the beep can be heard.
  EXPECT_EQ(source->volume(), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "the source itself is not stopped";
  (void)beep;
}

// Every operation plays in its own mode: an effect cuts off the effect before it, a one-shot plays on top of it.
// Each case starts with one effect sounding and counts the voices after the operation.
TEST_F(SoundManagerTest, EachOperationPlaysAsAnEffectOrAsAOneShotOnTopOfTheEffectBeforeIt) {
  SoundManager& m = *manager;
  for (ClipRef* clip : {&m.parkingAudioClip, &m.engineStartClip, &m.glassBreakingClip, &m.thunderClapAudioClip,
                        &m.checkpointAudioClip, &m.starSoundAudioClip, &m.engineAudioClip, &m.transitionAudioClip,
                        &m.impactAudioClip, &m.flashAudioClip, &m.gearSwitchAudioClip, &m.reverseBeepAudioClip}) {
    *clip = Tone("Clip", 2);
  }
  m.winAudioClips = {Tone("Win_0", 2), Tone("Win_1", 2)};
  m.failedAudioClips = {Tone("Failed_0", 2), Tone("Failed_1", 2)};
  const ClipRef given = Tone("Given", 2);
  enum Mode { kEffect, kOneShot };
  struct Case {
    const char* name;
    Mode mode;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"PlayOnButtonSound", kOneShot, [&] { m.PlayOnButtonSound(); }},
      {"PlayLevelWinSound", kEffect, [&] { m.PlayLevelWinSound(); }},
      {"PlayParkingSound", kEffect, [&] { m.PlayParkingSound(); }},
      {"PlayCoinPickupSound", kOneShot, [&] { m.PlayCoinPickupSound(); }},
      {"PlayPurchaseSound", kEffect, [&] { m.PlayPurchaseSound(); }},
      {"PlayPurchaseFailedSound", kEffect, [&] { m.PlayPurchaseFailedSound(); }},
      {"PlayScrollRectSound", kOneShot, [&] { m.PlayScrollRectSound(); }},
      {"PlayLevelWinRewardSound", kEffect, [&] { m.PlayLevelWinRewardSound(); }},
      {"PlayEngineStartSound", kEffect, [&] { m.PlayEngineStartSound(); }},
      {"PlayWarningSound", kOneShot, [&] { m.PlayWarningSound(); }},
      {"PlayHornSound", kEffect, [&] { m.PlayHornSound(); }},
      {"PlayGlassBreakingSound", kEffect, [&] { m.PlayGlassBreakingSound(); }},
      {"PlayThunderClapSound", kEffect, [&] { m.PlayThunderClapSound(); }},
      {"PlayCheckpointSound", kOneShot, [&] { m.PlayCheckpointSound(); }},
      {"PlayStarSound", kOneShot, [&] { m.PlayStarSound(); }},
      {"PlayEngineSound", kOneShot, [&] { m.PlayEngineSound(); }},
      {"PlayTransitionSound", kOneShot, [&] { m.PlayTransitionSound(); }},
      {"PlayImpactSound", kOneShot, [&] { m.PlayImpactSound(); }},
      {"PlayFlashSound", kEffect, [&] { m.PlayFlashSound(); }},
      {"PlayGearSwitchSound", kEffect, [&] { m.PlayGearSwitchSound(); }},
      {"PlayNormalRandomWinSound", kEffect, [&] { m.PlayNormalRandomWinSound(); }},
      {"PlayNormalRandomFailedSound", kEffect, [&] { m.PlayNormalRandomFailedSound(); }},
      {"PlayNormalRandomWooshSound", kEffect, [&] { m.PlayNormalRandomWooshSound(); }},
      {"PlayReverseBeepSound", kEffect, [&] { m.PlayReverseBeepSound(); }},
      {"PlayOneShotClip", kOneShot, [&] { m.PlayOneShotClip(given); }},
      {"PlayNormalClipFromArray", kEffect, [&] { m.PlayNormalClipFromArray(m.hornAudioClips, 1); }},
      {"PlayOneShotClipFromArray", kOneShot, [&] { m.PlayOneShotClipFromArray(m.hornAudioClips, 1); }},
  };
  const ClipRef sounding = Tone("Sounding", 5);
  for (const Case& c : cases) {
    m.sfxAudioSource->Stop();
    m.sfxAudioSource->SetClip(sounding);
    m.sfxAudioSource->Play();
    h.Step();
    ASSERT_EQ(audio->mixer().PlayingVoices(), 1) << c.name;
    c.play();
    h.Step();
    EXPECT_EQ(audio->mixer().PlayingVoices(), c.mode == kOneShot ? 2 : 1) << c.name;
    EXPECT_NE(m.sfxAudioSource->clip(), sounding) << c.name << " sets the effects source's clip";
  }
}

TEST(SoundManagerClipSets, ASetMixesSynthesizedClipsWithSoundFilesAndABrokenFilePlaysAsSilence) {
  const std::filesystem::path bell = "/usr/share/sounds/freedesktop/stereo/bell.oga";
  if (!std::filesystem::exists(bell)) GTEST_SKIP() << "scripts/setup.sh installs sound-theme-freedesktop";
  testing_support::TempAssets data;
  std::filesystem::create_directories(data.root() / "Audio/Files");
  std::filesystem::copy_file(bell, data.root() / "Audio/Files/bell.oga");
  data.Write("Audio/Files/broken.ogg", "not a sound");
  data.Write("Test/Sounds.json", R"({"name": "SoundManager",
    "components": [{"type": "SoundManager", "sfxAudioSource": "Effects",
                    "hornAudioClips": ["Audio/Horn_1", "Audio/Files/bell.oga", "Audio/Files/broken.ogg"]}],
    "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})");
  Harness h;
  auto* audio = h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
  h.UseAssets(data.root());
  engine::SceneObject* object = engine::Instantiate(h.world(), "Test/Sounds");
  ASSERT_NE(object, nullptr) << (h.resources().errors().empty() ? "" : h.resources().errors().back().what());
  auto* manager = object->GetComponent<SoundManager>();
  ASSERT_EQ(manager->hornAudioClips.size(), 3u);
  auto peak = [](const ClipRef& clip) {
    float p = 0;
    for (std::size_t i = 0; i < clip->samples().size(); ++i) p = std::max(p, std::abs(clip->At(i)));
    return p;
  };
  EXPECT_EQ(manager->hornAudioClips[0]->sampleRate(), engine::AudioClip::kSampleRate) << "synthesized";
  EXPECT_GT(peak(manager->hornAudioClips[1]), 0.05f) << "the bell's own sound";
  EXPECT_EQ(peak(manager->hornAudioClips[2]), 0.0f) << "the broken file is silence";

  for (int i : {1, 2}) {
    manager->PlayNormalClipFromArray(manager->hornAudioClips, i);
    EXPECT_EQ(manager->sfxAudioSource->clip(), manager->hornAudioClips[i]);
    h.Step();
    EXPECT_EQ(audio->mixer().PlayingVoices(), 1) << "clip " << i << " plays like any other";
  }
}

// A scene's own sound is an effect: it follows the effects volume and mute that hold when it starts.
TEST_F(SoundManagerTest, PlaySoundPlaysItsOwnSourceUnderTheEffectsVolumeAndMute) {
  auto* o = h.Create("Chime");
  o->SetActive(false);
  auto* source = o->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(Tone("Chime"));
  source->SetVolume(0.8f);
  auto* chime = o->AddComponent<parkwell::PlaySound>();
  o->SetActive(true);
  struct Case {
    float effects;
    bool muted;
  };
  for (const Case c : {Case{1.0f, false}, Case{0.5f, false}, Case{0.5f, true}, Case{1.0f, false}}) {
    manager->ChangeVolume(1, c.effects);
    manager->sfxAudioSource->SetMute(c.muted);
    chime->PlayAudio();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.8f * c.effects) << "its own volume times the effects volume";
    EXPECT_EQ(source->mute(), c.muted);
  }
}
