// The won panel's credit lines and the failed panel's reason.
#include "game/gameplay/OutcomeReport.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {
std::string Signed(long long n) { return (n < 0 ? "-" : "+") + std::to_string(std::llabs(n)); }
}  // namespace

CreditLines DescribeWinCredit(const WinCredit& c) {
  CreditLines out;
  auto line = [&](const std::string& caption, const std::string& amount) {
    if (!out.captions.empty()) {
      out.captions += '\n';
      out.amounts += '\n';
    }
    out.captions += caption;
    out.amounts += amount;
  };
  line("Coins before", std::to_string(c.totalBefore));
  if (c.timeLeftPercent) {
    const int percent = static_cast<int>(std::floor(*c.timeLeftPercent));
    line(c.clockRan ? "Time reward, " + std::to_string(percent) + "% of the time left"
                    : std::string("Time reward, a level without a clock"),
         Signed(c.levelCoins));
    if (c.coinsPickedUp != 0 && c.coinsPickedUp != c.levelCoins) {
      line("  in place of the " + std::to_string(c.coinsPickedUp) + " coins picked up", "");
    }
  } else {
    line("Coins picked up", Signed(c.levelCoins));
  }
  line("Win reward", Signed(c.winReward));
  // A balance at the store's limits (full, or a damaged negative one read as 0) does not add up: the last line
  // says so.
  const long long expected = static_cast<long long>(c.totalBefore) + c.levelCoins + c.winReward;
  line(expected == c.totalAfter ? "New total" : "New total, kept within the purse", std::to_string(c.totalAfter));
  return out;
}

std::string DescribeFailReason(FailReason reason) {
  switch (reason) {
    case FailReason::TimeOut: return "Time ran out before the car was parked.";
    case FailReason::HealthGone: return "The health bar ran out: too many knocks.";
    case FailReason::Fell: return "The car fell off the course.";
    case FailReason::HitPedestrian: return "You hit a pedestrian.";
    case FailReason::CargoFell: return "The cargo fell off the truck.";
    case FailReason::LeftArea: return "The car left the play area.";
    case FailReason::HitByFallingObject: return "A falling load hit the car.";
    case FailReason::Unknown: break;
  }
  return "";
}

void OutcomeLines::OnEnable() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (captions && amounts && gm->winCredit) {
    const CreditLines lines = DescribeWinCredit(*gm->winCredit);
    captions->text = lines.captions;
    amounts->text = lines.amounts;
  }
  if (reason) reason->text = DescribeFailReason(gm->failReason);
}

ENGINE_REGISTER_TYPE(OutcomeLines) {
  type.Field("captions", &OutcomeLines::captions);
  type.Field("amounts", &OutcomeLines::amounts);
  type.Field("reason", &OutcomeLines::reason);
}

}  // namespace parkwell
