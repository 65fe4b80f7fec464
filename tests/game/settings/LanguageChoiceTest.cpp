// The language: the stored choice before the system's, English when neither is ours, and the settings screen's
// language button in the shipped menu, which stores the next language and shows every text in it at once.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/LanguageChoice.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct MenuWorld {
  Harness h;
  MenuWorld() {
    h.UseAssets(testing_support::AssetsDir());
    engine::RenderSystem::Install(h.world(), std::make_unique<engine::NullBackend>());
    h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
  }
  engine::StringTable& strings() { return engine::StringTable::Of(h.world()); }
  std::string Shown(const std::string& path) {
    engine::SceneObject* o = h.Find(path);
    return o ? o->GetComponent<engine::Text>()->DisplayedText() : "(no " + path + ")";
  }
};

}  // namespace

TEST(Language, TheStoredChoiceComesFirstThenTheSystemsLanguageThenEnglish) {
  MenuWorld w;
  struct Case {
    const char* stored;
    std::vector<std::string> preferred;
    const char* picked;
  };
  const Case cases[] = {
      {"de", {"es"}, "de"},       {"", {"es", "de"}, "es"}, {"fr", {"pt", "de"}, "de"},
      {"", {"fr"}, "en"},         {"", {}, "en"},           {"xx", {}, "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parkwell::PickLanguage(w.strings(), c.stored, c.preferred), c.picked) << "stored " << c.stored;
  }
  w.h.prefs().SetString(parkwell::keys::kLanguage, "es");
  parkwell::ApplyStoredLanguage(w.h.world());
  EXPECT_EQ(w.strings().language(), "es");
}

TEST(Language, TheSettingsButtonStoresTheNextLanguageAndEveryTextChangesAtOnce) {
  MenuWorld w;
  ASSERT_TRUE(w.h.scenes().LoadSceneNow("menu"));
  ASSERT_TRUE(w.h.resources().errors().empty()) << w.h.resources().errors().front().what();
  w.h.Step(2);
  engine::SceneObject* settings = w.h.Find("MenuCanvas/Settings");
  ASSERT_NE(settings, nullptr);
  settings->SetActive(true);
  w.h.Step();
  const std::string button = "MenuCanvas/Settings/Hub/Card/LanguageButton";
  EXPECT_EQ(w.Shown(button + "/Text"), "English");
  EXPECT_EQ(w.Shown("MenuCanvas/Settings/Hub/Card/Title"), "Settings");

  struct Step {
    const char* code;
    const char* name;
    const char* title;
  };
  const Step steps[] = {{"de", "Deutsch", "Einstellungen"}, {"es", "Español", "Ajustes"}, {"en", "English", "Settings"}};
  for (const Step& s : steps) {
    ASSERT_TRUE(engine::ClickObject(w.h.world(), button));
    w.h.Step();
    EXPECT_EQ(w.h.prefs().GetString(parkwell::keys::kLanguage), s.code);
    EXPECT_EQ(w.strings().language(), s.code);
    EXPECT_EQ(w.Shown(button + "/Text"), s.name);
    EXPECT_EQ(w.Shown("MenuCanvas/Settings/Hub/Card/Title"), s.title) << "without leaving the screen";
  }
}
