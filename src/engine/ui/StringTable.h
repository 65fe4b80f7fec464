// The texts the player reads, in every language the game ships: one catalogue per language in assets/lang/
// ("lang/de" is assets/lang/de.json), keyed by the English text, so a scene file simply says what it shows in
// English. The world's table translates every Text as it is laid out, so a change of language shows at once.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/System.h"

namespace engine {

class World;

// One language: its texts by English key and the way it writes numbers.
class Catalogue final : public Asset {
 public:
  std::string code;  // "de": the file's name, and what the settings store keeps
  std::string name;  // the language's own name ("Deutsch"), as the language setting shows it
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
  // Numbers shorter than this many digits before the point get no thousands separator ("1234" in Spanish).
  int groupingFrom = 4;
  // How a percentage reads: "{0}%" in English, "{0} %" (with a no-break space) in German and Spanish.
  static constexpr const char* kPlainPercent = "{0}%";
  std::string percentFormat = kPlainPercent;
  std::unordered_map<std::string, std::string> strings;
  // Key and pad button names by the spelling the settings store keeps ("LeftShift"), as the language labels
  // the keys ("Left Shift", "Umschalt links"). Kept apart from `strings`: "Up" or "Back" on a key is a name, not
  // the word the menus translate.
  std::unordered_map<std::string, std::string> inputNames;
};

using CataloguePtr = std::shared_ptr<const Catalogue>;

class StringTable final : public System {
 public:
  static constexpr const char* kSourceLanguage = "en";

  // The world's table, installed on first use with the catalogues of the world's assets folder (none without one:
  // then every text shows as written).
  static StringTable& Of(World& world);

  StringTable() = default;
  // A table without catalogues: every key shows in English (for code outside a world, and tests).
  static const StringTable& Untranslated();
  // The catalogues the table offers, in the order given; the first is the source language (English).
  explicit StringTable(std::vector<CataloguePtr> catalogues);
  // Every catalogue in assets/lang/, English first; a broken file throws a LoadError naming it.
  static std::vector<CataloguePtr> LoadCatalogues(World& world);

  const std::vector<CataloguePtr>& catalogues() const { return catalogues_; }
  const Catalogue* Find(std::string_view code) const;
  // False (and nothing changes) for a language the table does not have.
  bool SetLanguage(std::string_view code);
  const std::string& language() const { return current_ ? current_->code : sourceCode_; }
  // Bumps with every change of language, for whoever caches text made from the table.
  int generation() const { return generation_; }

  // The key in the current language. A key the language lacks falls back to the English text (logged once);
  // a text that is no key at all comes back as it is.
  std::string Translate(std::string_view key) const;
  // Translate, then "{0}", "{1}".. replaced by the arguments in order.
  std::string TranslateFormat(std::string_view key, std::initializer_list<std::string> args) const;
  // What a Text shows for its text: the translation of a key, a plain number ("1234", "-0.5") written the
  // language's way, anything else as it is (a player's name, a time such as "1:05").
  std::string Localize(const std::string& text) const;
  bool IsKey(std::string_view text) const;

  // Whole numbers with the language's thousands separator; decimals with its decimal separator (as plain as the
  // code writes them when the table has no catalogues).
  std::string FormatInteger(long long value) const;
  std::string FormatDecimal(double value, int decimals) const;
  // A percentage the language's way ("45%", "45 %").
  std::string FormatPercent(double value, int decimals) const;

  // A key's or pad button's name ("LeftShift") as the current language labels it, else as English does; ""
  // when no catalogue names it (letters, digits and F-keys read as they are spelt).
  std::string InputLabel(std::string_view name) const;

 private:
  const Catalogue* Source() const { return catalogues_.empty() ? nullptr : catalogues_.front().get(); }
  std::string FormatNumberText(std::string_view number) const;

  std::vector<CataloguePtr> catalogues_;
  const Catalogue* current_ = nullptr;
  std::string sourceCode_ = kSourceLanguage;
  int generation_ = 0;
  mutable std::set<std::pair<std::string, std::string>> logged_;  // (language, key) already reported missing
};

// Marks an English text that code hands to a label as a key of the catalogues, for the tool that collects
// the keys (tools/lang); the label translates it as it shows it.
constexpr const char* TextKey(const char* english) { return english; }

// Replaces "{0}", "{1}".. in `pattern` by the arguments in order; other braces stay.
std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace engine
