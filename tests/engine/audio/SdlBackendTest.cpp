// The SDL device backend on this machine's dummy driver (no sound card): it opens, SDL's thread pulls the mixer
// in real time, and a clip played through it ends as it would on a speaker.
#include "engine/audio/SdlBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

TEST(SdlBackendTest, OpensAndPlaysThroughTheDeviceThread) {
  // Without the variable SDL tries real drivers first and falls back to the dummy one itself.
  auto* backend = new SdlBackend;
  AudioSystem system{std::unique_ptr<AudioBackend>(backend)};
  ASSERT_TRUE(backend->isOpen());
  EXPECT_FALSE(backend->driver().empty());
  const VoiceId voice = system.mixer().Play(Mixer::kDefaultSource, audio_test::ToneClip(440, 0.15));
  EXPECT_TRUE(system.mixer().IsPlaying(voice));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (system.mixer().IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(system.mixer().IsPlaying(voice));
  system.mixer().CollectEnded();
}

TEST(SdlBackendTest, StopsAndStartsAgain) {
  Mixer mixer;
  SdlBackend backend;
  backend.Start(mixer);
  ASSERT_TRUE(backend.isOpen());
  backend.Stop();
  EXPECT_FALSE(backend.isOpen());
  backend.Start(mixer);
  EXPECT_TRUE(backend.isOpen());
}

TEST(SdlBackendTest, FallsBackToTheDummyDriverWhenTheChosenOneCannotOpen) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    Mixer mixer;
    SdlBackend backend;
    backend.Start(mixer);
    EXPECT_TRUE(backend.isOpen());
    EXPECT_EQ(backend.driver(), "dummy");
  }
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace engine
