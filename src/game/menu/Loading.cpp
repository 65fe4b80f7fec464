// Loading panel: progress in whole per cent as the engine reports it, never above 90 before the switch.
#include "game/menu/Loading.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/resources/SceneManager.h"
#include "engine/ui/StringTable.h"
#include "game/audio/SoundManager.h"

namespace parkwell {

void Loading::Awake() {
  if (SoundManager* sound = SoundManager::Instance()) sound->ChangeVolume(1, 1);
  // The scene's "0%" in the player's language until the load reports.
  if (progressText) progressText->text = engine::StringTable::Of(world()).FormatPercent(0, 0);
  if (showTips && !tips.empty()) {
    for (const auto& tip : tips) {
      if (tip) tip->SetActive(false);
    }
    const int index = random().Range(0, static_cast<int>(tips.size()));
    if (tips[index]) tips[index]->SetActive(true);
  }
}

void Loading::Start() { StartSequence(LoadScene()); }

engine::Sequence Loading::LoadScene() {
  co_await engine::NextFrame();
  engine::SceneManager* scenes = engine::SceneManagerOf(world());
  if (!scenes) co_return;
  std::shared_ptr<engine::AsyncOperation> op = scenes->LoadSceneAsync(sceneIndex);
  op->allowSceneActivation = false;
  const engine::StringTable& strings = engine::StringTable::Of(world());
  while (!op->isDone() && !op->failed()) {
    const float progress = op->progress();
    if (progressText) progressText->text = strings.FormatPercent(std::round(progress * 100), 0);
    if (filler) filler->fillAmount = progress;
    if (progress >= 0.9f) op->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(Loading) {
  type.Field("filler", &Loading::filler);
  type.Field("progressText", &Loading::progressText);
  type.Field("sceneIndex", &Loading::sceneIndex);
  type.Field("showTips", &Loading::showTips);
  type.Field("tips", &Loading::tips);
}

}  // namespace parkwell
