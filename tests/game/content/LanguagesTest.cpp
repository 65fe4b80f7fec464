// The shipped languages: every English text has its German and Spanish wording, the font draws every letter of
// them, and every text of every language fits the box that shows it (its rect and font size in the scene, with
// the font's real advance widths) - the labels of the scenes and templates as well as what the game writes into
// labels: objectives, fail reasons, the won panel's lines, the stars' verdicts, tips, vehicle names, the keys
// screen's key and pad button names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/InputActions.h"
#include "engine/core/InputNames.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/OutcomeReport.h"
#include "game/gameplay/openworld/LevelEntrances.h"
#include "game/menu/Loading.h"
#include "game/menu/showroom/VehicleSelect.h"
#include "game/parking/ParkingScore.h"
#include "game/parking/ParkingStars.h"
#include "game/settings/ControlsScreen.h"
#include "game/settings/SaveStatusNotice.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::StringTable;
using engine::Text;
using testing_support::Harness;

std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (const engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->sceneObject().name() + "/" + path;
  return path;
}

// Every template (not scene) file that holds a label.
std::vector<std::string> TemplatesWithLabels() {
  std::vector<std::string> out;
  const fs::path root = testing_support::AssetsDir();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    if (name.rfind("scenes/", 0) == 0 || name.rfind("lang/", 0) == 0) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\"type\": \"Text\"") != std::string::npos) out.push_back(name);
  }
  return out;
}

// The objectives of every level, read from the files (instantiating them all would take long).
std::set<std::string> LevelObjectives() {
  std::set<std::string> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (auto it = j.find("startObjectiveText"); it != j.end() && it->is_string()) out.insert(it->get<std::string>());
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  const fs::path levels = fs::path(testing_support::AssetsDir()) / "Levels";
  for (const auto& entry : fs::recursive_directory_iterator(levels)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    walk(nlohmann::json::parse(in));
  }
  return out;
}

// A world with the shipped assets, as headless as the game's own --headless run.
struct ShippedWorld {
  Harness h;
  ShippedWorld() {
    h.UseAssets(testing_support::AssetsDir());
    engine::RenderSystem::Install(h.world(), std::make_unique<engine::NullBackend>());
    h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
  }
  StringTable& strings() { return StringTable::Of(h.world()); }
};

// One thing shown in one box: a key the label translates itself, or a text the game puts together.
struct Shown {
  Text* box;
  std::function<std::string(const StringTable&)> text;
  std::string what;  // for the message
};

// Lays every shown text out in its box in every language; returns one line per overflow.
std::vector<std::string> Overflows(StringTable& strings, const std::vector<Shown>& shown, const std::string& where) {
  std::vector<std::string> out;
  for (const auto& catalogue : strings.catalogues()) {
    strings.SetLanguage(catalogue->code);
    for (const Shown& s : shown) {
      Text& box = *s.box;
      const std::string before = box.text;
      const bool localized = box.localize;
      box.text = s.text(strings);
      box.localize = true;
      // Measured in canvas units: the fit does not depend on the window size or a panel's pop-in scale.
      const engine::UiRect rect = engine::PlacementOf(box.sceneObject()).rect;
      const engine::TextLayoutResult& layout = box.Layout(rect, 1.0f);
      if (layout.overflows) {
        std::ostringstream line;
        line << catalogue->code << ": " << where << " " << PathOf(box.sceneObject()) << " (" << rect.width() << "x"
             << rect.height() << ", " << layout.fontSize << " px): \"" << box.DisplayedText() << "\" [" << s.what
             << "]";
        out.push_back(line.str());
      }
      box.text = before;
      box.localize = localized;
    }
  }
  strings.SetLanguage(StringTable::kSourceLanguage);
  return out;
}

std::function<std::string(const StringTable&)> Key(const std::string& key) {
  return [key](const StringTable&) { return key; };
}

// The labels whose own text is a key.
void AddLabels(engine::World& world, const StringTable& strings, std::vector<Shown>& shown) {
  for (Text* text : world.FindObjectsOfType<Text>(true)) {
    if (text->localize && strings.IsKey(text->text)) shown.push_back({text, Key(text->text), text->text});
  }
}

template <class Fn>
void AddEach(const std::vector<engine::Ref<Text>>& boxes, Fn&& add) {
  for (const auto& box : boxes) {
    if (box) add(box.get());
  }
}

// What the game writes into the labels of the scene loaded in `world`.
void AddWritten(engine::World& world, std::vector<Shown>& shown) {
  for (auto* ads : world.FindObjectsOfType<parkwell::AdsManager>(true)) {
    std::vector<engine::Ref<Text>> boxes = ads->bannerTexts;
    boxes.push_back(ads->interstitialText);
    for (const std::string& tip : ads->tips) AddEach(boxes, [&](Text* t) { shown.push_back({t, Key(tip), tip}); });
  }
  for (auto* select : world.FindObjectsOfType<parkwell::VehicleSelect>(true)) {
    if (select->carSpecsUI && select->carSpecsUI->vehicleNameText) {
      for (const auto& specs : select->scriptableObjects) {
        shown.push_back({select->carSpecsUI->vehicleNameText.get(), Key(specs.vehicleName), specs.vehicleName});
      }
    }
    if (Text* error = select->buyErrorText.get()) {
      shown.push_back({error, Key("You Have Not Enough Coins!"), "refused purchase"});
      shown.push_back({error, [](const StringTable& s) {
                         return s.TranslateFormat("You Need More Than {0} Coins", {s.FormatInteger(12500)});
                       }, "coins missing"});
    }
  }
  for (auto* notice : world.FindObjectsOfType<parkwell::SaveStatusNotice>(true)) {
    if (!notice->message) continue;
    const std::string file = "/home/player/.local/share/parkwell/settings.db.damaged-20261231-235959";
    const std::string reasons[][3] = {{"disk full", "", ""}, {"", file, ""}, {"", "", file + ".txt"}};
    for (const auto& r : reasons) {
      shown.push_back({notice->message.get(), [r](const StringTable& s) {
                         return parkwell::SaveStatusNotice::Describe(r[0], r[1], r[2], s);
                       }, "save notice"});
    }
  }
  for (auto* lines : world.FindObjectsOfType<parkwell::OutcomeLines>(true)) {
    if (lines->reason) {
      for (int r = 0; r <= static_cast<int>(parkwell::FailReason::HitByFallingObject); ++r) {
        const auto reason = static_cast<parkwell::FailReason>(r);
        shown.push_back({lines->reason.get(), [reason](const StringTable& s) {
                           return parkwell::DescribeFailReason(reason, s);
                         }, "fail reason"});
      }
    }
    if (lines->captions && lines->amounts) {
      // The longest credit: a time reward in place of picked-up coins, and a purse that was full.
      parkwell::WinCredit credit;
      credit.coinsPickedUp = 1250;
      credit.timeLeftPercent = 87.5f;
      credit.levelCoins = 100;
      credit.winReward = 2500;
      credit.totalBefore = 99'998'000;
      credit.totalAfter = 99'999'999;
      shown.push_back({lines->captions.get(), [credit](const StringTable& s) {
                         return parkwell::DescribeWinCredit(credit, s).captions;
                       }, "win credit"});
      shown.push_back({lines->amounts.get(), [credit](const StringTable& s) {
                         return parkwell::DescribeWinCredit(credit, s).amounts;
                       }, "win amounts"});
    }
  }
  for (auto* stars : world.FindObjectsOfType<parkwell::ParkingStars>(true)) {
    // The longest verdicts: every cost at once, with and without the pose's own cost.
    std::vector<parkwell::ParkingRun> runs(2);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      runs[i].measured = true;
      runs[i].pose.offCentre = i == 0 ? 0.69f : 0.5f;
      runs[i].pose.angle = i == 0 ? 11 : 30;
      runs[i].healthLost = 0.4f;
      runs[i].secondsAllowed = 60;
      runs[i].secondsTaken = 59;
      runs[i].aidsCapped = true;
      runs[i].conesKnocked = 12;
      runs[i].kerbTouches = 12;
    }
    for (const auto& run : runs) {
      if (stars->scoreText) {
        shown.push_back({stars->scoreText.get(), [run](const StringTable& s) { return parkwell::Grade(run, s).line; },
                         "stars line"});
      }
      if (stars->verdictText) {
        shown.push_back({stars->verdictText.get(),
                         [run](const StringTable& s) { return parkwell::Grade(run, s).verdict; }, "stars verdict"});
      }
    }
  }
  for (auto* loading : world.FindObjectsOfType<parkwell::Loading>(true)) {
    if (Text* progress = loading->progressText.get()) {
      shown.push_back({progress, [](const StringTable& s) { return s.FormatPercent(100, 0); }, "loading percentage"});
    }
  }
  for (auto* keys : world.FindObjectsOfType<parkwell::ControlsScreen>(true)) {
    if (!keys->prompt || !keys->rows) continue;
    // The prompt for every action, and each action's conflict with the longest-named one.
    std::vector<std::string> labels;
    for (int i = 0; i < keys->rows->transform().childCount(); ++i) {
      const engine::Transform* label = keys->rows->transform().GetChild(i)->Find("Label");
      if (const Text* text = label ? label->sceneObject().GetComponent<Text>() : nullptr) labels.push_back(text->text);
    }
    Text* prompt = keys->prompt.get();
    shown.push_back({prompt, Key(keys->idleText), "keys prompt"});
    // Each row's key and pad buttons: every name one can bind, and the default binding with all its names.
    const auto& actions = engine::InputActions::Of(world);
    for (int i = 0; i < keys->rows->transform().childCount(); ++i) {
      const engine::Transform& row = *keys->rows->transform().GetChild(i);
      if (!actions.Find(row.sceneObject().name())) continue;
      const engine::ActionBinding defaults = actions.Binding(row.sceneObject().name());
      for (const bool pad : {false, true}) {
        const engine::Transform* label = row.Find(pad ? "Pad/Text" : "Key/Text");
        Text* box = label ? label->sceneObject().GetComponent<Text>() : nullptr;
        if (!box) continue;
        std::vector<std::string> names;
        if (pad) {
          for (const auto& [name, button] : engine::EnumNames<engine::GamepadButton>::values) names.push_back(name);
        } else {
          for (const auto& [name, key] : engine::EnumNames<engine::Key>::values) names.push_back(name);
        }
        for (const std::string& name : names) {
          shown.push_back({box, [name](const StringTable& s) { return parkwell::InputLabel(name, s); }, "key name"});
        }
        shown.push_back({box, [defaults, pad, none = keys->noneText](const StringTable& s) {
                           return parkwell::BindingLabel(defaults, pad, s.Translate(none), s);
                         }, "default binding"});
      }
    }
    for (const std::string& action : labels) {
      for (const std::string* pattern : {&keys->keyPromptText, &keys->padPromptText}) {
        shown.push_back({prompt, [pattern = *pattern, action](const StringTable& s) {
                           return parkwell::FillActionNames(s.Translate(pattern), s.Translate(action), "");
                         }, "keys prompt"});
      }
      for (const std::string& other : labels) {
        shown.push_back({prompt, [pattern = keys->conflictText, action, other](const StringTable& s) {
                           return parkwell::FillActionNames(s.Translate(pattern), s.Translate(action), s.Translate(other));
                         }, "keys conflict"});
      }
    }
  }
  if (auto gm = world.FindObjectsOfType<parkwell::GameManager>(true); !gm.empty()) {
    if (Text* title = gm.front()->titleText.get()) {
      shown.push_back({title, Key(parkwell::kCareerChallengeTitle), "challenge title"});
      shown.push_back({title, Key(parkwell::kParkingChallengeTitle), "challenge title"});
    }
    if (Text* objective = gm.front()->objectiveText.get()) {
      for (const std::string& o : LevelObjectives()) shown.push_back({objective, Key(o), "objective"});
    }
  }
}

}  // namespace

TEST(Languages, EveryTextHasEveryLanguageAndTheFontDrawsEveryLetter) {
  ShippedWorld w;
  const StringTable& strings = w.strings();
  ASSERT_GE(strings.catalogues().size(), 3u);
  const engine::Catalogue& english = *strings.catalogues().front();
  ASSERT_EQ(english.code, "en");
  std::vector<engine::FontPtr> fonts = {engine::Font::Default(false), engine::Font::Default(true)};
  for (const auto& catalogue : strings.catalogues()) {
    EXPECT_FALSE(catalogue->name.empty()) << catalogue->code;
    for (const auto& [key, value] : english.strings) {
      auto it = catalogue->strings.find(key);
      EXPECT_TRUE(it != catalogue->strings.end() && !it->second.empty())
          << catalogue->code << " has no text for \"" << key << "\"";
    }
    for (const auto& [key, value] : catalogue->strings) {
      EXPECT_TRUE(english.strings.count(key)) << catalogue->code << ": \"" << key << "\" is no English text";
      std::set<std::uint32_t> missing;
      for (const auto& font : fonts) {
        for (std::uint32_t cp : engine::DecodeUtf8(value)) {
          if (cp != '\n' && !font->HasGlyph(cp)) missing.insert(cp);
        }
      }
      EXPECT_TRUE(missing.empty()) << catalogue->code << ": the font lacks a letter of \"" << value << "\"";
    }
    EXPECT_EQ(catalogue->inputNames.size(), english.inputNames.size()) << catalogue->code << "'s key names";
    for (const auto& [name, label] : catalogue->inputNames) {
      EXPECT_TRUE(english.inputNames.count(name)) << catalogue->code << ": \"" << name << "\" is no English key name";
      for (const auto& font : fonts) {
        for (std::uint32_t cp : engine::DecodeUtf8(label)) EXPECT_TRUE(font->HasGlyph(cp)) << catalogue->code << " " << label;
      }
    }
    for (std::uint32_t cp : engine::DecodeUtf8(engine::FillPlaceholders(catalogue->percentFormat, {"45"}))) {
      EXPECT_TRUE(fonts.front()->HasGlyph(cp)) << catalogue->code << "'s percentage";
    }
  }
  // The letters these languages need beyond English, in both faces.
  for (const auto& font : fonts) {
    for (std::uint32_t cp : engine::DecodeUtf8("äöüÄÖÜßñÑáéíóúÁÉÍÓÚ¿¡")) EXPECT_TRUE(font->HasGlyph(cp)) << cp;
  }
}

TEST(Languages, EveryTextOfBothScenesFitsItsBoxInEveryLanguage) {
  for (const char* scene : {"menu", "GameplayScene"}) {
    ShippedWorld w;
    ASSERT_TRUE(w.h.scenes().LoadSceneNow(scene)) << scene;
    std::vector<Shown> shown;
    AddLabels(w.h.world(), w.strings(), shown);
    AddWritten(w.h.world(), shown);
    EXPECT_GT(shown.size(), 100u) << scene;
    for (const std::string& line : Overflows(w.strings(), shown, scene)) ADD_FAILURE() << line;
  }
}

TEST(Languages, EveryTextOfTheTemplatesFitsItsBoxInEveryLanguage) {
  for (const std::string& path : TemplatesWithLabels()) {
    ShippedWorld w;
    engine::SceneObject* root = engine::Instantiate(w.h.world(), path);
    ASSERT_NE(root, nullptr) << path;
    std::vector<Shown> shown;
    AddLabels(w.h.world(), w.strings(), shown);
    for (const std::string& line : Overflows(w.strings(), shown, path)) ADD_FAILURE() << line;
  }
}
