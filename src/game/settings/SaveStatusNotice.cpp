// SaveStatusNotice: the store's own account of saving, in words for the player.
#include "game/settings/SaveStatusNotice.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/CrashReport.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"

namespace parkwell {

std::string SaveStatusNotice::Describe(const std::string& saveProblem, const std::string& resetSaveKeptAt,
                                       const std::string& crashReport, const engine::StringTable& strings) {
  if (!saveProblem.empty()) return strings.TranslateFormat("Progress cannot be saved: {0}", {saveProblem});
  if (!resetSaveKeptAt.empty()) {
    return strings.TranslateFormat("Your saved progress was damaged and has been reset; the old file is kept at {0}",
                                   {resetSaveKeptAt});
  }
  if (!crashReport.empty()) {
    return strings.TranslateFormat("The game stopped unexpectedly last time; a report of it is kept at {0}",
                                   {crashReport});
  }
  return {};
}

void SaveStatusNotice::Start() { Refresh(); }

void SaveStatusNotice::Update() {
  if (time().realtimeSinceStartup < nextCheck_) return;
  Refresh();
}

void SaveStatusNotice::Refresh() {
  nextCheck_ = static_cast<float>(time().realtimeSinceStartup) + checkInterval;
  const auto* crash = world().GetSystem<engine::crash::LastCrash>();
  const bool tellCrash = crash && time().realtimeSinceStartup < crashNoticeSeconds;
  const std::string text =
      Describe(prefs().SaveProblem(), prefs().ResetSaveKeptAt().string(), tellCrash ? crash->report().string() : "",
               engine::StringTable::Of(world()));
  if (message && message->text != text) message->text = text;
  if (banner && banner->activeSelf() != !text.empty()) banner->SetActive(!text.empty());
}

ENGINE_REGISTER_TYPE(SaveStatusNotice) {
  type.Field("banner", &SaveStatusNotice::banner);
  type.Field("message", &SaveStatusNotice::message);
  type.Field("checkInterval", &SaveStatusNotice::checkInterval);
  type.Field("crashNoticeSeconds", &SaveStatusNotice::crashNoticeSeconds);
}

}  // namespace parkwell
