// The player is told, in both shipped scenes, when progress is not being kept and when a damaged save was reset;
// the banner is gone again once saving works.
#include <gtest/gtest.h>

#include "engine/platform/CrashReport.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/SaveStatusNotice.h"
#include "support/Harness.h"

namespace {

bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

TEST(SaveStatusNotice, BothScenesTellThePlayerWhyProgressIsNotKeptAndHideItOnceItIs) {
  for (const char* scene : {"menu", "GameplayScene"}) {
    SCOPED_TRACE(scene);
    testing_support::Harness h;
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kSetProfile, 1);
    ASSERT_TRUE(h.scenes().LoadSceneNow(scene));
    h.StepSeconds(1);
    engine::SceneObject* banner = h.Find("SaveNoticeCanvas/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(Shown(banner)) << "nothing to tell";

    h.prefs().saveProblem = "the disk is full";
    h.StepSeconds(1);
    ASSERT_TRUE(Shown(banner));
    const auto* text = h.Find("SaveNoticeCanvas/Banner/Message")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Progress cannot be saved: the disk is full");

    h.prefs().saveProblem.clear();
    h.prefs().resetSaveKeptAt = "/home/p/.local/share/parkwell/settings.db.damaged-20261231";
    h.StepSeconds(1);
    EXPECT_NE(text->text.find("has been reset; the old file is kept at /home/p/"), std::string::npos) << text->text;

    h.prefs().resetSaveKeptAt.clear();
    h.StepSeconds(1);
    EXPECT_FALSE(Shown(banner)) << "saving works again";
  }
}

TEST(SaveStatusNotice, TellsOfTheLastRunsCrashReportForTheFirstSecondsOnly) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kSetProfile, 1);
  h.world().AddSystem(std::make_unique<engine::crash::LastCrash>("/home/p/.local/share/parkwell/crashes/crash-1.txt"));
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  h.StepSeconds(1);
  engine::SceneObject* banner = h.Find("SaveNoticeCanvas/Banner");
  ASSERT_TRUE(Shown(banner));
  const auto* text = h.Find("SaveNoticeCanvas/Banner/Message")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text,
            "The game stopped unexpectedly last time; a report of it is kept at "
            "/home/p/.local/share/parkwell/crashes/crash-1.txt");

  h.prefs().saveProblem = "the disk is full";
  h.StepSeconds(1);
  EXPECT_EQ(text->text, "Progress cannot be saved: the disk is full") << "what is wrong now comes first";
  h.prefs().saveProblem.clear();
  h.StepSeconds(25);
  EXPECT_FALSE(Shown(banner)) << "told long enough";
}

}  // namespace
