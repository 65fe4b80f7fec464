// Language catalogues as assets, and the world's string table that translates and writes numbers.
#include "engine/ui/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr const char* kFolder = "lang";

std::string ReadString(const FieldReader& file, std::string_view member, bool required) {
  auto value = file.Member(member);
  if (!value) {
    if (required) file.Error("expected the member \"" + std::string(member) + "\"");
    return {};
  }
  if (!value->Is(FieldReader::Kind::String)) value->Fail("a text");
  return value->AsString();
}

void ReadTexts(const FieldReader& file, std::string_view member, bool required,
               std::unordered_map<std::string, std::string>& out) {
  auto texts = file.Member(member);
  if (!texts && !required) return;
  if (!texts || !texts->Is(FieldReader::Kind::Object)) {
    file.Error("expected \"" + std::string(member) + "\": an object of texts");
  }
  for (const std::string& key : texts->Keys()) {
    auto value = texts->Member(key);
    if (!value->Is(FieldReader::Kind::String)) value->Fail("a text");
    out.emplace(key, value->AsString());
  }
}

std::shared_ptr<Asset> LoadCatalogue(const AssetLoadRequest& request) {
  if (!request.file) return nullptr;
  const FieldReader& file = *request.file;
  auto catalogue = std::make_shared<Catalogue>();
  catalogue->code = std::filesystem::path(request.name).filename().string();
  catalogue->name = ReadString(file, "name", true);
  if (auto s = ReadString(file, "decimalSeparator", false); !s.empty()) catalogue->decimalSeparator = s;
  if (auto s = ReadString(file, "thousandsSeparator", false); !s.empty()) catalogue->thousandsSeparator = s;
  if (auto from = file.Member("groupingFrom")) {
    if (!from->IsInteger() || from->AsNumber() < 1) from->Fail("a whole number of digits, 1 or more");
    catalogue->groupingFrom = static_cast<int>(from->AsNumber());
  }
  if (auto s = ReadString(file, "percentFormat", false); !s.empty()) catalogue->percentFormat = s;
  ReadTexts(file, "strings", true, catalogue->strings);
  ReadTexts(file, "inputNames", false, catalogue->inputNames);
  return catalogue;
}

const bool registered = [] {
  AssetRegistry::RegisterKind<Catalogue>("catalogue", LoadCatalogue);
  AssetRegistry::RegisterFolder<Catalogue>(kFolder);
  return true;
}();

bool IsPlainNumber(std::string_view s) {
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  std::size_t digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') ++digits;
    else if (s[i] == '.' && digits > 0 && points == 0) ++points;
    else return false;
  }
  return digits > 0 && s.back() != '.';
}

}  // namespace

std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (index < args.size()) {
        out += *(args.begin() + index);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

const StringTable& StringTable::Untranslated() {
  static const StringTable none;
  return none;
}

StringTable& StringTable::Of(World& world) {
  if (auto* table = world.GetSystem<StringTable>()) return *table;
  std::vector<CataloguePtr> catalogues;
  try {
    catalogues = LoadCatalogues(world);
  } catch (const LoadError& e) {
    // A broken catalogue leaves the game in English rather than without text; the error is shown as any load
    // error is.
    if (Resources* resources = ResourcesOf(world)) resources->ReportError(e);
    catalogues.clear();
  }
  return *world.AddSystem(std::make_unique<StringTable>(std::move(catalogues)));
}

std::vector<CataloguePtr> StringTable::LoadCatalogues(World& world) {
  std::vector<CataloguePtr> out;
  Resources* resources = ResourcesOf(world);
  if (!resources) return out;
  const std::filesystem::path folder = resources->root() / kFolder;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return out;
  std::vector<std::string> codes;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
  }
  std::sort(codes.begin(), codes.end());
  // The source language leads: it holds every key.
  std::stable_partition(codes.begin(), codes.end(), [](const std::string& c) { return c == kSourceLanguage; });
  for (const std::string& code : codes) {
    auto catalogue = resources->assets().Load<Catalogue>(std::string(kFolder) + "/" + code);
    if (catalogue) out.push_back(std::move(catalogue));
  }
  return out;
}

StringTable::StringTable(std::vector<CataloguePtr> catalogues) : catalogues_(std::move(catalogues)) {
  if (const Catalogue* source = Source()) sourceCode_ = source->code;
}

const Catalogue* StringTable::Find(std::string_view code) const {
  for (const auto& c : catalogues_) {
    if (c->code == code) return c.get();
  }
  return nullptr;
}

bool StringTable::SetLanguage(std::string_view code) {
  const Catalogue* next = Find(code);
  if (!next) return false;
  if (next != current_) {
    current_ = next;
    ++generation_;
  }
  return true;
}

bool StringTable::IsKey(std::string_view text) const {
  const Catalogue* source = Source();
  return source && source->strings.count(std::string(text)) > 0;
}

std::string StringTable::Translate(std::string_view key) const {
  const Catalogue* source = Source();
  if (!source) return std::string(key);
  const std::string k(key);
  const auto english = source->strings.find(k);
  if (english == source->strings.end()) return k;
  const Catalogue* lang = current_ ? current_ : source;
  if (lang != source) {
    if (auto it = lang->strings.find(k); it != lang->strings.end()) return it->second;
    if (logged_.emplace(lang->code, k).second) log::Warn("no {} text for \"{}\": shown in English", lang->code, k);
  }
  return english->second;
}

std::string StringTable::TranslateFormat(std::string_view key, std::initializer_list<std::string> args) const {
  return FillPlaceholders(Translate(key), args);
}

std::string StringTable::Localize(const std::string& text) const {
  if (IsPlainNumber(text)) return FormatNumberText(text);
  return IsKey(text) ? Translate(text) : text;
}

std::string StringTable::FormatNumberText(std::string_view number) const {
  const Catalogue* lang = current_ ? current_ : Source();
  if (!lang) return std::string(number);  // without catalogues, as the code wrote it
  const std::string& decimal = lang->decimalSeparator;
  const std::string& thousands = lang->thousandsSeparator;
  const int groupingFrom = lang->groupingFrom;
  std::string out;
  std::size_t i = 0;
  if (number[0] == '-' || number[0] == '+') out += number[i++];
  const std::size_t point = std::min(number.find('.'), number.size());
  const std::string_view whole = number.substr(i, point - i);
  const bool group = static_cast<int>(whole.size()) >= groupingFrom;
  for (std::size_t d = 0; d < whole.size(); ++d) {
    if (group && d > 0 && (whole.size() - d) % 3 == 0) out += thousands;
    out += whole[d];
  }
  if (point < number.size()) {
    out += decimal;
    out += number.substr(point + 1);
  }
  return out;
}

std::string StringTable::FormatInteger(long long value) const { return FormatNumberText(std::to_string(value)); }

std::string StringTable::FormatDecimal(double value, int decimals) const {
  if (!std::isfinite(value)) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
  return FormatNumberText(buffer);
}

std::string StringTable::FormatPercent(double value, int decimals) const {
  const Catalogue* lang = current_ ? current_ : Source();
  return FillPlaceholders(lang ? lang->percentFormat : Catalogue::kPlainPercent, {FormatDecimal(value, decimals)});
}

std::string StringTable::InputLabel(std::string_view name) const {
  const std::string key(name);
  for (const Catalogue* lang : {current_, Source()}) {
    if (!lang) continue;
    if (auto it = lang->inputNames.find(key); it != lang->inputNames.end()) return it->second;
  }
  return {};
}

}  // namespace engine
