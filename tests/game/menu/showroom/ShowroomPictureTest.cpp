// The showroom and the profile panel in a real window, reached through the buttons a player presses (and a drag
// for the garage view). The shots go to build-render-shots/ (kept out of the repository); those that have
// been looked at are in docs/menu/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/render/Screenshot.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/showroom/UIDrag.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

namespace keys = parkwell::keys;

namespace {

struct Shot {
  const char* name;
  std::function<void(testing_support::Harness&)> setUp;  // store values before the scene opens
  bool open = true;                                       // the play button's switch to the vehicle selection
  std::vector<const char*> clicks;                        // then these buttons, in order
  std::function<void(testing_support::Harness&)> then = nullptr;  // a last step no button reaches by itself
  double settle = 1.5;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Shot& c, std::ostream* out) { *out << c.name; }

void Profiled(testing_support::Harness& h) {
  h.prefs().SetInt(keys::kSetProfile, 1);
  h.prefs().SetInt(keys::kTotalCoins, 320);
}

void DragAcross(testing_support::Harness& h) {
  auto* surface = h.Find("MenuCanvas/UIDrag");
  ASSERT_NE(surface, nullptr);
  auto* drag = surface->GetComponent<parkwell::UIDrag>();
  ASSERT_NE(drag, nullptr);
  for (int i = 0; i < 20; ++i) {
    engine::PointerEvent e;
    e.delta = {-12, -3};
    drag->OnDrag(e);
    h.Step();
  }
}

// Out of the garage view again: the camera flies back in and rests where the selection screen shows it.
void FlyInAgain(testing_support::Harness& h) {
  DragAcross(h);
  h.StepSeconds(0.5);
  ASSERT_TRUE(engine::ClickObject(h.world(), "MenuCanvas/Garage/BackButton"));
}

class ShowroomPicture : public ::testing::TestWithParam<Shot> {};

constexpr const char* kNext = "MenuCanvas/VehicleSelection/NextButton";
constexpr const char* kBuy = "MenuCanvas/VehicleSelection/BuyButton";

}  // namespace

TEST_P(ShowroomPicture, ScreenIsReachedAndPictured) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  const Shot& shot = GetParam();
  if (shot.setUp) shot.setUp(h);
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  h.Step(3);
  if (shot.open) {
    parkwell::MenuManager::Instance()->OnPlayButton();
    h.StepSeconds(0.3);
  }
  for (const char* path : shot.clicks) {
    ASSERT_TRUE(engine::ClickObject(h.world(), path)) << path;
    h.StepSeconds(0.3);
  }
  if (shot.then) shot.then(h);
  h.StepSeconds(shot.settle);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / (std::string("showroom-") + shot.name + ".png")).string(),
                                     &error))
      << error;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShowroomPicture,
    ::testing::Values(Shot{"owned", Profiled, true, {}}, Shot{"locked", Profiled, true, {kNext}},
                      Shot{"refused", Profiled, true, {kNext, kBuy}, nullptr, 0.3},
                      Shot{"garage", Profiled, true, {}, DragAcross},
                      Shot{"flyin", Profiled, true, {}, FlyInAgain, 3.0}, Shot{"profile", nullptr, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });
