// Device and display tweaks: the one run-wide Tweaks, its upkeep loop, the focus and low-memory notices, the
// condition check and quitting; the start-up resolution change with its viewport; the frame-rate target.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/FakeDevice.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/settings/ChangeResolutionRunTime.h"
#include "game/settings/DisableVSync.h"
#include "game/settings/Tweaks.h"
#include "support/Harness.h"

using parkwell::ChangeResolutionRunTime;
using parkwell::Tweaks;
using testing_support::Harness;

namespace {

class DeviceTweaks : public ::testing::Test {
 protected:
  // The world takes ownership of the backend and the device, and the fixture keeps plain pointers
  // to them. The cast is valid because Install is given a FakeDevice on the same line, and the
  // tests need that type to set battery, memory and network values.
  DeviceTweaks() {
    render = &engine::RenderSystem::Install(h.world(), std::make_unique<engine::NullBackend>());
    device = static_cast<engine::FakeDevice*>(
        &engine::Device::Install(h.world(), std::make_unique<engine::FakeDevice>()));
  }
  // The debug log switch is global: leave it on for the tests that follow.
  ~DeviceTweaks() override { engine::log::SetEnabled(true); }

  // Adds the component to an inactive object so that the focus switch is set before it wakes. A
  // second Tweaks destroys itself on a later step, so callers that outlast this must hold the
  // result in a Ref, not a plain pointer.
  Tweaks* AddTweaks(const std::string& name, bool focus = false) {
    auto* o = h.Create(name);
    o->SetActive(false);
    auto* t = o->AddComponent<Tweaks>();
    t->enableApplicationFocus = focus;
    o->SetActive(true);
    return t;
  }
  // Matches part of a line and searches everything captured since the fixture was built, so it
  // tells that a text was logged at some time, not that the latest call logged it.
  bool Logged(const std::string& text) const {
    for (const auto& line : log.Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  Harness h;
  prefs_test::LogCapture log;
  engine::RenderSystem* render = nullptr;
  engine::FakeDevice* device = nullptr;
};

}  // namespace

TEST_F(DeviceTweaks, ASecondTweaksRemovesItselfAndTheFirstKeepsServing) {
  Tweaks* first = AddTweaks("Tweaks");
  // Counted after the first Tweaks has started, so its own loop is in the baseline and any
  // sequence begun by the copy would raise the number.
  const int loops = h.world().runningSequenceCount();
  // The Ref turns false once the object is destroyed, which makes the check after the step
  // possible. A plain pointer would dangle there.
  engine::Ref<Tweaks> second = AddTweaks("Tweaks (copy)");
  EXPECT_EQ(h.world().runningSequenceCount(), loops) << "the copy starts no upkeep loop";
  h.Step();
  EXPECT_FALSE(second) << "destroyed";
  EXPECT_EQ(Tweaks::Instance(), first);
}

// Half a second at time scale 0 must change nothing. Then 0.15 seconds at normal speed are enough
// for one round, which turns the log off, sets the target frame rate from 60 to 0 and applies the
// sleep setting.
TEST_F(DeviceTweaks, UpkeepLoopSwitchesLogFrameRateAndScreenSleepAndStandsStillAtTimeScaleZero) {
  Tweaks* t = AddTweaks("Tweaks");
  t->disableLogging = t->disableVSync = t->disableScreenTimeout = true;
  h.time().timeScale = 0;
  h.StepSeconds(0.5);
  EXPECT_TRUE(engine::log::Enabled()) << "the loop waits on scaled time";
  EXPECT_EQ(render->quality().targetFrameRate, 60);
  h.time().timeScale = 1;
  h.StepSeconds(0.15);
  EXPECT_FALSE(engine::log::Enabled());
  EXPECT_EQ(render->quality().targetFrameRate, 0);
  // Stops the test here if nothing was applied, because calling back() on an empty vector is
  // undefined.
  ASSERT_FALSE(device->appliedSleepTimeouts.empty());
  EXPECT_EQ(device->appliedSleepTimeouts.back(), engine::ProductSettings::kNeverSleep);
  // Turns the log back on behind the loop's back. The next round must switch it off again, which a
  // loop that acted only once would not do.
  engine::log::SetEnabled(true);
  h.StepSeconds(0.15);
  EXPECT_FALSE(engine::log::Enabled()) << "kept off on every round";
}

TEST_F(DeviceTweaks, FocusStopsAndResumesGameTimeAndSoundOnlyWhenEnabled) {
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
  Tweaks* t = AddTweaks("Tweaks", /*focus=*/true);
  h.time().timeScale = 0.1f;  // the gameplay settings screen
  h.world().NotifyFocus(false);
  EXPECT_FLOAT_EQ(h.time().timeScale, 0);
  EXPECT_TRUE(engine::AudioListener::Paused(h.world())) << "no music playing on behind another app";
  EXPECT_TRUE(Logged("FOCUS STATUS False"));
  h.world().NotifyFocus(true);
  EXPECT_FLOAT_EQ(h.time().timeScale, 1) << "back in focus always resumes";
  EXPECT_FALSE(engine::AudioListener::Paused(h.world()));
  EXPECT_TRUE(Logged("FOCUS STATUS True"));

  t->enableApplicationFocus = false;
  h.time().timeScale = 0.1f;
  h.world().NotifyFocus(false);
  EXPECT_FLOAT_EQ(h.time().timeScale, 0.1f);
  EXPECT_FALSE(engine::AudioListener::Paused(h.world()));
}

TEST_F(DeviceTweaks, LowMemoryClearsMemoryOkAndFailsTheCondition) {
  Tweaks* t = AddTweaks("Tweaks");
  device->level = 0.5f;
  // Asserted first so that the later failure can only come from the low-memory notice, as nothing
  // else on the device changes in between.
  ASSERT_TRUE(t->checkCondition());
  device->NotifyLowMemory();
  EXPECT_FALSE(t->memoryOk);
  EXPECT_TRUE(Logged("memoryLow"));
  EXPECT_FALSE(t->checkCondition());
  EXPECT_FALSE(Tweaks::condition);
}

// The rows sit on the edges of the limits. 1024 MB fails and 1025 passes, a battery of 0.05 fails
// and 0.06 passes, so both values must be strictly greater. Either kind of connection can do, but
// none fails even with plenty of memory and charge.
TEST_F(DeviceTweaks, ConditionNeedsNetworkMemoryAndBattery) {
  using engine::NetworkReachability;
  struct Case {
    int memoryMB;
    NetworkReachability network;
    float battery;
    bool expected;
  };
  const Case cases[] = {
      {1024, NetworkReachability::ReachableViaLocalAreaNetwork, 0.5f, false},
      {1025, NetworkReachability::ReachableViaCarrierDataNetwork, 0.06f, true},
      {4096, NetworkReachability::NotReachable, 0.9f, false},
      {4096, NetworkReachability::ReachableViaLocalAreaNetwork, 0.05f, false},
      {4096, NetworkReachability::ReachableViaLocalAreaNetwork, -1, false},  // a desktop without battery
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.memoryMB) + " MB, battery " + std::to_string(c.battery));
    device->systemMemoryMB = c.memoryMB;
    device->network = c.network;
    device->level = c.battery;
    // The device values must be in place before this, because the static condition is worked out
    // as the component is created.
    engine::Ref<Tweaks> t = AddTweaks("Tweaks");
    EXPECT_EQ(Tweaks::condition, c.expected) << "computed when created";
    EXPECT_EQ(t->checkCondition(), c.expected);
    EXPECT_FLOAT_EQ(t->batteryLevel, c.battery);
    // The instance has to be gone before the next row, otherwise the next Tweaks would count as a
    // copy and remove itself. The destruction takes effect in the step.
    h.world().Destroy(&t->sceneObject());
    h.Step();
  }
}

// The device reports the battery as a fraction, so 0.42 reads as 42. Quitting is not immediate:
// two frames after the call no request has been made, and 0.05 seconds later it has.
TEST_F(DeviceTweaks, QuitAppQuitsAfterAShortWaitAndBatteryLevelIsAPercentage) {
  Tweaks* t = AddTweaks("Tweaks");
  device->level = 0.42f;
  EXPECT_FLOAT_EQ(t->BatteryLevel(), 42);
  t->QuitApp();
  h.Step(2);
  EXPECT_FALSE(h.world().quitRequested());
  h.StepSeconds(0.05);
  EXPECT_TRUE(h.world().quitRequested());
}

// The size set is the world's picture: the window keeps its size and mode, and a fixed size larger than the window
// is cut to it.
TEST_F(DeviceTweaks, ResolutionChangeSetsTheSizeAndFitsTheViewport) {
  struct Case {
    int screenW, screenH;
    float factor;
    int fixedW, fixedH;
    int expectW, expectH;
    engine::ViewRect viewport;
    bool skipped;
  };
  const Case cases[] = {
      {1080, 2340, 1.5f, 828, 1792, 720, 1560, {0, 0, 1, 1}, true},
      {1080, 1920, 0, 828, 1792, 828, 1792, {0.0893f, 0, 0.8214f, 1}, false},
      {1000, 1000, 3, 828, 1792, 334, 334, {0, 0, 1, 1}, true},  // rounded up
      {1080, 1920, -1, 1080, 1080, 1080, 1080, {0, 0.2188f, 1, 0.5625f}, false},
      {1080, 1920, -1, 1920, 1080, 1080, 1080, {0, 0.2188f, 1, 0.5625f}, false},  // never larger than the window
  };
  auto* cameraObject = h.Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " / " + std::to_string(c.factor));
    engine::Screen& screen = render->screen();
    screen.width = c.screenW;
    screen.height = c.screenH;
    screen.SetRenderScale(1);
    camera->rect = {0.5f, 0.5f, 0.1f, 0.1f};
    prefs_test::LogCapture lines;
    auto* o = h.Create("Resolution");
    o->SetActive(false);
    auto* change = o->AddComponent<ChangeResolutionRunTime>();
    change->scaleDownFactor = c.factor;
    change->width = c.fixedW;
    change->height = c.fixedH;
    o->SetActive(true);
    h.Step(4);
    EXPECT_FALSE(screen.resolutionRequested);
    EXPECT_EQ(screen.width, c.screenW);
    EXPECT_EQ(screen.height, c.screenH);
    EXPECT_EQ(screen.RenderWidth(), c.expectW);
    EXPECT_EQ(screen.RenderHeight(), c.expectH);
    EXPECT_NEAR(camera->rect.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(camera->rect.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(camera->rect.width, c.viewport.width, 1e-4f);
    EXPECT_NEAR(camera->rect.height, c.viewport.height, 1e-4f);
    bool skipLogged = false, sizeLogged = false;
    const std::string size = "New Resolutio: W: " + std::to_string(c.expectW) + " H: " + std::to_string(c.expectH);
    for (const auto& line : lines.Lines()) {
      skipLogged |= line.find("SetCamera - Skip Other aspect ratio") != std::string::npos;
      sizeLogged |= line.find(size) != std::string::npos;
    }
    EXPECT_EQ(skipLogged, c.skipped);
    EXPECT_TRUE(sizeLogged) << size;
    h.world().Destroy(o);
  }
}

// 1080 / 2340 is 0.4615 and becomes 0.46, 1080 / 1920 is 0.5625 and becomes 0.56. The last value
// tells cutting from rounding: 0.999 must give 0.99, where rounding would give 1.
TEST(AspectCut, CutsTowardsZeroAtTwoDecimals) {
  EXPECT_FLOAT_EQ(ChangeResolutionRunTime::CutAspect(1080.0f / 2340.0f), 0.46f);
  EXPECT_FLOAT_EQ(ChangeResolutionRunTime::CutAspect(1080.0f / 1920.0f), 0.56f);
  EXPECT_FLOAT_EQ(ChangeResolutionRunTime::CutAspect(0.999f), 0.99f);
}

// Adding the component changes nothing yet, so the target is still 60. The change to 0 comes
// within the next step.
TEST_F(DeviceTweaks, DisableVSyncSetsTheTargetFrameRateBeforeItsFirstFrame) {
  h.Create("VSync")->AddComponent<parkwell::DisableVSync>();
  EXPECT_EQ(render->quality().targetFrameRate, 60);
  h.Step();
  EXPECT_EQ(render->quality().targetFrameRate, 0);
}
