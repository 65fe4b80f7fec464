// The gameplay scene's developer tools come with a run started with the debug log only: the performance read-out at the top left,
// and F5 loading the running scene again as it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/DebugSwitchObjects.h"
#include "support/Harness.h"

namespace {

// A run started with the debug log, or not; the log and the switch are the process's, and each case leaves them
// as it found them.
struct DeveloperRun {
  explicit DeveloperRun(bool on) : log(engine::log::Enabled()), run(parkwell::DebugSwitchObjects::developerRun) {
    engine::log::SetEnabled(on);
    parkwell::DebugSwitchObjects::developerRun = on;
  }
  ~DeveloperRun() {
    engine::log::SetEnabled(log);
    parkwell::DebugSwitchObjects::developerRun = run;
  }
  bool log, run;
};

TEST(DeveloperTools, ComeWithTheDebugLogAndReloadTheSceneOnF5) {
  for (const bool logOn : {false, true}) {
    SCOPED_TRACE(logOn ? "debug log on" : "debug log off");
    DeveloperRun run(logOn);
    testing_support::Harness h;
    h.UseAssets(testing_support::AssetsDir());
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    h.StepSeconds(1.2);  // the read-out writes once a second
    engine::SceneObject* tools = h.Find("DeveloperReadout");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->activeSelf(), logOn);
    if (!logOn) continue;
    const auto* readout = h.Find("DeveloperReadout/FPS Display");
    ASSERT_NE(readout, nullptr);
    EXPECT_NE(readout->GetComponent<engine::Text>()->text.find("Current FPS"), std::string::npos);
    h.Create("LeftFromThisRun");
    h.PressKey(engine::Key::F5);
    h.Step();
    h.ReleaseKey(engine::Key::F5);
    h.Step(2);
    EXPECT_EQ(h.Find("LeftFromThisRun"), nullptr) << "the scene was loaded again";
    EXPECT_NE(h.Find("GameManager"), nullptr);
  }
}

}  // namespace
