// The parking score on screen: the won panel's stars and the menu's best stars.
#include "game/parking/ParkingStars.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/ClipPlayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/ParkingScore.h"

namespace parkwell {

namespace {

void Colour(const std::vector<engine::Ref<engine::Image>>& stars, int earned, const engine::Color& on,
            const engine::Color& off) {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    if (stars[i]) stars[i]->color = i < earned ? on : off;
  }
}

}  // namespace

void ParkingStars::OnEnable() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const ParkingGrade grade = Grade(CurrentRun(*gm), engine::StringTable::Of(world()));
  earned_ = grade.stars;
  Track track;
  const int levelType = gm->useParking && !gm->useCareer ? 1 : 0;
  if (TrackOf(gm->selectedMode, levelType, track)) RecordStars(prefs(), track, gm->levelNumber, earned_);
  Colour(stars, earned_, earnedColor, unearnedColor);
  if (scoreText) scoreText->text = grade.line;
  if (verdictText) verdictText->text = grade.verdict;
}

void ParkingStars::PlayEarnedStarSound(int star) {
  if (star >= earned_) return;
  if (auto* chime = GetComponent<LevelWinStartsSound>()) chime->PlayStarSound();
}

void LevelStars::OnEnable() {
  const int mode = prefs().GetInt(keys::kModeSelected);
  Track track;
  const int best = mode < 3 && TrackOf(mode, 0, track) ? BestStars(prefs(), track, levelIndex) : 0;
  if (row) row->SetActive(best > 0);
  Colour(stars, best, earnedColor, unearnedColor);
}

void ModeStars::OnEnable() {
  if (!label) return;
  int total = 0, most = 0;
  Track track;
  for (int kind = 0; kind < static_cast<int>(levelCounts.size()); ++kind) {
    if (!TrackOf(mode, kind, track)) continue;
    total += TotalStars(prefs(), track, levelCounts[kind]);
    most += 3 * levelCounts[kind];
  }
  label->text = std::to_string(total) + "/" + std::to_string(most);
}

ENGINE_REGISTER_TYPE(ParkingStars) {
  type.Field("stars", &ParkingStars::stars);
  type.Field("scoreText", &ParkingStars::scoreText);
  type.Field("verdictText", &ParkingStars::verdictText);
  type.Field("earnedColor", &ParkingStars::earnedColor);
  type.Field("unearnedColor", &ParkingStars::unearnedColor);
  type.Method("PlayEarnedStarSound", &ParkingStars::PlayEarnedStarSound);
}

ENGINE_REGISTER_TYPE(LevelStars) {
  type.Field("levelIndex", &LevelStars::levelIndex);
  type.Field("row", &LevelStars::row);
  type.Field("stars", &LevelStars::stars);
  type.Field("earnedColor", &LevelStars::earnedColor);
  type.Field("unearnedColor", &LevelStars::unearnedColor);
}

ENGINE_REGISTER_TYPE(ModeStars) {
  type.Field("mode", &ModeStars::mode);
  type.Field("levelCounts", &ModeStars::levelCounts);
  type.Field("label", &ModeStars::label);
}

}  // namespace parkwell
