// The won panel's credit lines and the failed panel's reason.
#include "game/gameplay/OutcomeReport.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

CreditLines DescribeWinCredit(const WinCredit& c, const engine::StringTable& strings) {
  auto number = [&](long long n) { return strings.FormatInteger(n); };
  auto signed_ = [&](long long n) { return (n < 0 ? "-" : "+") + strings.FormatInteger(std::llabs(n)); };
  CreditLines out;
  auto line = [&](const std::string& caption, const std::string& amount) {
    if (!out.captions.empty()) {
      out.captions += '\n';
      out.amounts += '\n';
    }
    out.captions += caption;
    out.amounts += amount;
  };
  line(strings.Translate("Coins before"), number(c.totalBefore));
  if (c.timeLeftPercent) {
    const int percent = static_cast<int>(std::floor(*c.timeLeftPercent));
    line(c.clockRan ? strings.TranslateFormat("Time reward, {0}% of the time left", {std::to_string(percent)})
                    : strings.Translate("Time reward, a level without a clock"),
         signed_(c.levelCoins));
    if (c.coinsPickedUp != 0 && c.coinsPickedUp != c.levelCoins) {
      line("  " + strings.TranslateFormat("in place of the {0} coins picked up", {number(c.coinsPickedUp)}), "");
    }
  } else {
    line(strings.Translate("Coins picked up"), signed_(c.levelCoins));
  }
  line(strings.Translate("Win reward"), signed_(c.winReward));
  // A balance at the store's limits (full, or a damaged negative one read as 0) does not add up: the last line
  // says so.
  const long long expected = static_cast<long long>(c.totalBefore) + c.levelCoins + c.winReward;
  line(expected == c.totalAfter ? strings.Translate("New total") : strings.Translate("New total, kept within the purse"),
       number(c.totalAfter));
  return out;
}

std::string DescribeFailReason(FailReason reason, const engine::StringTable& strings) {
  switch (reason) {
    case FailReason::TimeOut: return strings.Translate("Time ran out before the car was parked.");
    case FailReason::HealthGone: return strings.Translate("The health bar ran out: too many knocks.");
    case FailReason::Fell: return strings.Translate("The car fell off the course.");
    case FailReason::HitPedestrian: return strings.Translate("You hit a pedestrian.");
    case FailReason::CargoFell: return strings.Translate("The cargo fell off the truck.");
    case FailReason::LeftArea: return strings.Translate("The car left the play area.");
    case FailReason::HitByFallingObject: return strings.Translate("A falling load hit the car.");
    case FailReason::Unknown: break;
  }
  return "";
}

void OutcomeLines::OnEnable() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (captions && amounts && gm->winCredit) {
    const CreditLines lines = DescribeWinCredit(*gm->winCredit, engine::StringTable::Of(world()));
    captions->text = lines.captions;
    amounts->text = lines.amounts;
  }
  if (reason) reason->text = DescribeFailReason(gm->failReason, engine::StringTable::Of(world()));
}

ENGINE_REGISTER_TYPE(OutcomeLines) {
  type.Field("captions", &OutcomeLines::captions);
  type.Field("amounts", &OutcomeLines::amounts);
  type.Field("reason", &OutcomeLines::reason);
}

}  // namespace parkwell
