// The gameplay scene's developer tools come with the debug log only: the performance read-out at the top left,
// and F5 loading the running scene again as it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

namespace {

// The log is the process's: each case leaves it as it found it.
struct LogSwitch {
  explicit LogSwitch(bool on) : was(engine::log::Enabled()) { engine::log::SetEnabled(on); }
  ~LogSwitch() { engine::log::SetEnabled(was); }
  bool was;
};

TEST(DeveloperTools, ComeWithTheDebugLogAndReloadTheSceneOnF5) {
  for (const bool logOn : {false, true}) {
    SCOPED_TRACE(logOn ? "debug log on" : "debug log off");
    LogSwitch log(logOn);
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
