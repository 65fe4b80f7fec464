// The level selection: shows the level row of the chosen mode, locks the levels the player has not reached,
// keeps the selected level in the settings store, ticks while the row is scrolled and starts the level through
// the advertisement wait and the loading screen.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace parkwell {

class LevelSelect : public engine::Behaviour {
 public:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  int modeOneLevels = 0, modeTwoLevels = 0, modeThirdLevels = 0;
  // True: each mode has a row of its own; false: one shared row whose first buttons are shown.
  bool useSeperateContent = false;
  Objects contents;               // the rows of modes 0, 1, 2 (separate layout)
  Objects contentLevelButtons_1;  // mode 0's buttons, or the shared row's
  Objects contentLevelButtons_2, contentLevelButtons_3;
  int levelNumberImageNumber = 0;  // child index of a button's level number
  int levelLockImageNumber = 0;    // child index of a button's lock
  bool unlockAllLevels = false;
  engine::Ref<engine::ScrollRect> scrollRect;
  float scrollSoundDelay = 0;  // normalised scroll distance between two ticks
  engine::Ref<engine::RectTransform> contentRectTransfrom_1, contentRectTransform_2, contentRectTransform_3;
  float modeOneContentLeft = 0, modeOneContentRight = 0, modeTwoContentLeft = 0, modeTwoContentRight = 0,
        modeThirdContentLeft = 0, modeThirdContentRight = 0;
  float oldPos = 0;

  void Start() override;

  void LevelSelectionForm();
  void UnlockLevel();
  void SelectLevel(int _level);
  void UnlockAllLevels();
  void ScrollRectSound();
  void OnBackButton();
  void OnPlayButton();

 private:
  void EnableLevelButtons(int _levels);
  void ToggleLock(int i, bool _playState, bool _lockState);
  static void SetLeft(engine::RectTransform& rt, float left);
  static void SetRight(engine::RectTransform& rt, float right);
  void DisableContents();
  // The buttons the lock pass visits: the shared row, or the chosen mode's row; null for a mode without one.
  const Objects* CurrentRow(int mode) const;
  int LevelCount(int mode) const;
  void ShowRow(int index, int levels, const engine::Ref<engine::RectTransform>& rt, float left, float right);
  engine::Sequence PlayButtonState();
};

}  // namespace parkwell
