// The string table: catalogues read from the assets folder, translation with the English fallback, placeholders,
// numbers written each language's way, broken catalogue files, and labels that change language at once.
#include "UiTestSupport.h"

#include "engine/core/LoadError.h"
#include "engine/ui/StringTable.h"

namespace engine::uitest {
namespace {

using testing_support::Harness;
using testing_support::TempAssets;

// English, and a German that lacks one text and one key name.
void WriteCatalogues(const TempAssets& assets) {
  assets.Write("lang/en.json", R"({"name": "English", "strings": {
      "Play": "Play", "Back": "Back", "{0} coins left": "{0} coins left"},
      "inputNames": {"Space": "Space", "Back": "Back", "LeftShift": "Left Shift"}})");
  assets.Write("lang/de.json", R"({"name": "Deutsch", "decimalSeparator": ",", "thousandsSeparator": ".",
      "percentFormat": "{0} %", "strings": {"Play": "Spielen", "{0} coins left": "noch {0} Münzen"},
      "inputNames": {"Space": "Leertaste", "Back": "Back"}})");
  assets.Write("lang/es.json", R"({"name": "Español", "decimalSeparator": ",", "thousandsSeparator": ".",
      "groupingFrom": 5, "strings": {"Play": "Jugar", "Back": "Atrás", "{0} coins left": "quedan {0} monedas"}})");
}

struct TableWorld {
  TempAssets assets;
  Harness h;
  TableWorld() {
    WriteCatalogues(assets);
    h.UseAssets(assets.root());
  }
  StringTable& table() { return StringTable::Of(h.world()); }
};

TEST(StringTable, ReadsEveryCatalogueWithEnglishFirstAndTranslatesWithTheEnglishFallback) {
  TableWorld w;
  StringTable& t = w.table();
  ASSERT_EQ(t.catalogues().size(), 3u);
  EXPECT_EQ(t.catalogues()[0]->code, "en");
  EXPECT_EQ(t.Find("es")->name, "Español");
  EXPECT_EQ(t.language(), "en");
  EXPECT_EQ(t.Translate("Play"), "Play");

  EXPECT_TRUE(t.SetLanguage("de"));
  EXPECT_EQ(t.Translate("Play"), "Spielen");
  EXPECT_EQ(t.Translate("Back"), "Back") << "a text German lacks shows in English";
  EXPECT_EQ(t.Translate("Back"), "Back") << "and again (the missing text is logged only once)";
  EXPECT_EQ(t.Translate("Alice"), "Alice") << "what is no key comes back as it is";
  EXPECT_EQ(t.TranslateFormat("{0} coins left", {"12"}), "noch 12 Münzen");

  const int generation = t.generation();
  EXPECT_FALSE(t.SetLanguage("fr"));
  EXPECT_EQ(t.language(), "de") << "an unknown language changes nothing";
  EXPECT_EQ(t.generation(), generation);
}

TEST(StringTable, WritesNumbersTheLanguagesWay) {
  TableWorld w;
  StringTable& t = w.table();
  struct Case {
    const char* language;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"en", "1234567", "1,234,567"}, {"en", "-0.5", "-0.5"},     {"en", "999", "999"},
      {"de", "1234", "1.234"},        {"de", "-1234.25", "-1.234,25"}, {"de", "+120", "+120"},
      {"es", "1234", "1234"},         {"es", "12345", "12.345"},  {"es", "0.75", "0,75"},
      // Not plain numbers: left alone.
      {"de", "1:05", "1:05"},         {"de", "3 / 5", "3 / 5"},   {"de", "1.2.3", "1.2.3"},
      {"de", "12.", "12."},           {"de", ".5", ".5"},         {"de", "", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(t.SetLanguage(c.language));
    EXPECT_EQ(t.Localize(c.text), c.shown) << c.language << " " << c.text;
  }
  ASSERT_TRUE(t.SetLanguage("de"));
  EXPECT_EQ(t.FormatInteger(-2500000), "-2.500.000");
  EXPECT_EQ(t.FormatDecimal(3.14159, 2), "3,14");
  EXPECT_EQ(t.FormatPercent(45, 0), "45 %");
  EXPECT_EQ(t.FormatPercent(12.5, 1), "12,5 %");
  ASSERT_TRUE(t.SetLanguage("en"));
  EXPECT_EQ(t.FormatPercent(45, 0), "45%");
  EXPECT_EQ(StringTable::Untranslated().FormatPercent(90, 0), "90%") << "without catalogues";
}

// Key names are a list of their own: the gamepad's "Back" stays as printed while the word "Back" is translated.
TEST(StringTable, KeyNamesComeFromTheirOwnListWithTheEnglishFallback) {
  TableWorld w;
  StringTable& t = w.table();
  ASSERT_TRUE(t.SetLanguage("es"));
  EXPECT_EQ(t.Translate("Back"), "Atrás");
  EXPECT_EQ(t.InputLabel("Back"), "Back") << "Spanish names no keys: English labels";
  ASSERT_TRUE(t.SetLanguage("de"));
  EXPECT_EQ(t.InputLabel("Space"), "Leertaste");
  EXPECT_EQ(t.InputLabel("LeftShift"), "Left Shift") << "a name German lacks";
  EXPECT_EQ(t.InputLabel("W"), "") << "a name no catalogue has";
  EXPECT_EQ(t.InputLabel("Play"), "") << "a word is no key name";
}

TEST(StringTable, PlaceholdersAreFilledInOrderAndOthersStay) {
  EXPECT_EQ(FillPlaceholders("{1} of {0}", {"5", "3"}), "3 of 5");
  EXPECT_EQ(FillPlaceholders("{0}{0}", {"ab"}), "abab");
  EXPECT_EQ(FillPlaceholders("{2} {x} {", {"a"}), "{2} {x} {") << "a placeholder without an argument stays";
}

TEST(StringTable, ABrokenCatalogueIsReportedByNameAndTheGameStaysInEnglish) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"strings": {}})", "name"},
      {R"({"name": "Deutsch", "strings": {"Play": 3}})", "/strings/Play"},
      {R"({"name": "Deutsch", "strings": []})", "strings"},
      {R"({"name": "Deutsch", "groupingFrom": 0, "strings": {}})", "groupingFrom"},
      {R"({"name": "Deutsch", "strings": {}, "inputNames": {"Space": 1}})", "/inputNames/Space"},
      {R"({"name": "Deutsch", "strings": {)", "de.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempAssets assets;
    assets.Write("lang/en.json", R"({"name": "English", "strings": {"Play": "Play"}})");
    assets.Write("lang/de.json", c.text);
    Harness h;
    h.UseAssets(assets.root());
    EXPECT_THROW(StringTable::LoadCatalogues(h.world()), LoadError);
    StringTable& t = StringTable::Of(h.world());
    ASSERT_FALSE(h.resources().errors().empty());
    const std::string message = h.resources().errors().front().what();
    EXPECT_NE(message.find("lang/de"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(t.Translate("Play"), "Play");
    EXPECT_FALSE(t.SetLanguage("de"));
  }
}

class TranslatedLabels : public UiTest {};

TEST_F(TranslatedLabels, ALabelShowsItsKeyInTheCurrentLanguageAndChangesAtOnce) {
  TempAssets assets;
  WriteCatalogues(assets);
  h.UseAssets(assets.root());
  StringTable& t = StringTable::Of(world());
  SceneObject* canvas = MakeCanvas("Canvas");
  Text* label = MakeRect("Label", canvas, {300, 60})->sceneObject().AddComponent<Text>();
  label->text = "Play";
  Text* name = MakeRect("Name", canvas, {300, 60}, {0, 100})->sceneObject().AddComponent<Text>();
  name->text = "Play";
  name->localize = false;  // typed by the player

  const float englishWidth = label->CurrentLayout().size.x;
  t.SetLanguage("de");
  EXPECT_EQ(label->DisplayedText(), "Spielen");
  EXPECT_GT(label->CurrentLayout().size.x, englishWidth) << "laid out again for the longer word";
  EXPECT_EQ(name->DisplayedText(), "Play");
  t.SetLanguage("es");
  EXPECT_EQ(label->DisplayedText(), "Jugar");
  label->text = "12345";
  EXPECT_EQ(label->DisplayedText(), "12.345");
}

TEST_F(TranslatedLabels, OverflowIsToldForEveryWayATextCanLeaveItsBox) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Text* text = MakeRect("Label", canvas, {120, 40})->sceneObject().AddComponent<Text>();
  text->fontSize = 20;
  struct Case {
    const char* text;
    HorizontalWrapMode horizontal;
    bool bestFit;
    bool overflows;
  };
  const Case cases[] = {
      {"Short", HorizontalWrapMode::Overflow, false, false},
      {"Far too long for this box", HorizontalWrapMode::Overflow, false, true},
      {"Far too long for this box", HorizontalWrapMode::Wrap, false, true},  // a second line below the bottom
      {"Unbreakablewordthatistoolong", HorizontalWrapMode::Wrap, false, true},
      {"Far too long", HorizontalWrapMode::Overflow, true, false},  // best fit shrinks it
      {"Far too long for this box even when small", HorizontalWrapMode::Overflow, true, true},
  };
  for (const Case& c : cases) {
    text->text = c.text;
    text->horizontalOverflow = c.horizontal;
    text->resizeTextForBestFit = c.bestFit;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 20;
    EXPECT_EQ(text->CurrentLayout().overflows, c.overflows) << c.text;
  }
}

}  // namespace
}  // namespace engine::uitest
