// LanguageChoice: the stored language and the settings screen's button.
#include "game/settings/LanguageChoice.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLocale.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

std::string PickLanguage(const engine::StringTable& table, const std::string& stored,
                         const std::vector<std::string>& preferred) {
  if (!stored.empty() && table.Find(stored)) return stored;
  for (const std::string& code : preferred) {
    if (table.Find(code)) return code;
  }
  return engine::StringTable::kSourceLanguage;
}

void ApplyStoredLanguage(engine::World& world) {
  engine::StringTable& table = engine::StringTable::Of(world);
  table.SetLanguage(PickLanguage(table, world.prefs().GetString(keys::kLanguage), engine::PreferredLanguages()));
}

void LanguageChoice::OnEnable() { ShowName(); }

void LanguageChoice::OnNextLanguage() {
  const engine::StringTable& table = engine::StringTable::Of(world());
  const auto& all = table.catalogues();
  if (all.empty()) return;
  std::size_t at = 0;
  while (at < all.size() && all[at]->code != table.language()) ++at;
  SetLanguage(all[(at + 1) % all.size()]->code);
  menu::Click();
}

void LanguageChoice::SetLanguage(std::string_view code) {
  engine::StringTable& table = engine::StringTable::Of(world());
  if (!table.SetLanguage(code)) return;
  prefs().SetString(keys::kLanguage, code);
  ShowName();
}

void LanguageChoice::ShowName() {
  if (!label) return;
  const engine::StringTable& table = engine::StringTable::Of(world());
  const engine::Catalogue* current = table.Find(table.language());
  label->localize = false;  // a language's own name reads the same in every language
  label->text = current ? current->name : table.language();
}

ENGINE_REGISTER_TYPE(LanguageChoice) {
  type.Field("label", &LanguageChoice::label);
  type.Method("OnNextLanguage", &LanguageChoice::OnNextLanguage);
  type.Method("SetLanguage", &LanguageChoice::SetLanguage);
}

}  // namespace parkwell
