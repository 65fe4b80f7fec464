// What the won and failed panels tell the player: the coins a win credited, line by line with the reasons, and
// why a level failed. GameManager records both when the level ends; OutcomeLines writes them on the panel.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"

namespace parkwell {

// Why a level failed, as the object that ended it reports it.
enum class FailReason { Unknown, TimeOut, HealthGone, Fell, HitPedestrian, CargoFell, LeftArea, HitByFallingObject };

// The credit of one win: the picked-up coins, the time reward that takes their place, the win reward, and the
// balance before and after. The lines of the panel add up from `totalBefore` to `totalAfter`.
struct WinCredit {
  int coinsPickedUp = 0;
  std::optional<float> timeLeftPercent;  // none when neither the clock nor the level has a time
  bool clockRan = true;                  // the level ran its clock (one without earns the lowest reward)
  int levelCoins = 0;                    // what "LevelCoins" was credited as
  int winReward = 0;
  int totalBefore = 0, totalAfter = 0;
};

// Two columns of the won panel, one line each: the captions and the amounts.
struct CreditLines {
  std::string captions, amounts;
};
CreditLines DescribeWinCredit(const WinCredit& credit,
                              const engine::StringTable& strings = engine::StringTable::Untranslated());

// The failed panel's line for a reason (empty for an unknown one: the panel's own encouragement stands alone).
std::string DescribeFailReason(FailReason reason,
                               const engine::StringTable& strings = engine::StringTable::Untranslated());

// On a won or failed panel: fills its labels from GameManager each time the panel is shown.
class OutcomeLines : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> captions, amounts;  // the won panel's columns
  engine::Ref<engine::Text> reason;             // the failed panel's line
  void OnEnable() override;
};

}  // namespace parkwell
