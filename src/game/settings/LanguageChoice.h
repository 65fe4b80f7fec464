// The language of the game's texts: the player's stored choice, or else the system's language where the game
// speaks it, or else English; and the settings screen's language button, which steps to the next language and
// shows it at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace parkwell {

// The code to show: `stored` when the table has it, else the first of the system's `preferred` languages that it
// has, else the source language.
std::string PickLanguage(const engine::StringTable& table, const std::string& stored,
                         const std::vector<std::string>& preferred);

// Sets the world's table to the stored language (or the system's, see PickLanguage).
void ApplyStoredLanguage(engine::World& world);

// On the language button of the settings screen.
class LanguageChoice : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;  // shows the current language in its own name ("Deutsch")

  void OnEnable() override;
  // The next language of the table (after the last, the first), stored and shown at once.
  void OnNextLanguage();
  // A language by its code, as a scene's call list gives it; an unknown code changes nothing.
  void SetLanguage(std::string_view code);

 private:
  void ShowName();
};

}  // namespace parkwell
