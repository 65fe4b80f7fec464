// The player profile: the first start asks for it, OK stores it, a stored profile is shown and kept; and the
// developer's performance read-out.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/profile/PlayerProfile.h"
#include "game/menu/profile/ProfileReader.h"
#include "game/menu/showroom/MenuWorldFixture.h"

using parkwell::PlayerProfile;
namespace keys = parkwell::keys;

namespace {

class PlayerProfileTest : public ::testing::Test, public testing_support::MenuWorld {
 protected:
  static constexpr int kAvatars = 6;

  // The profile behaviour sits on an object that is on when the menu opens; the panel itself starts off.
  PlayerProfile* Open() {
    auto* holder = h.Create("ProfileController");
    holder->SetActive(false);
    auto* profile = holder->AddComponent<PlayerProfile>();
    for (int i = 0; i < kAvatars; ++i) {
      auto* avatar = h.Create("Avatar" + std::to_string(i), playerProfile);
      highlights.push_back(h.Create("Highlight", avatar));
      profile->avatars.emplace_back(avatar);
    }
    name = h.Create("Name", playerProfile)->AddComponent<engine::InputField>();
    age = h.Create("Age", playerProfile)->AddComponent<engine::InputField>();
    profile->userNameField = name;
    profile->userAgeField = age;
    ForgetPlayed();
    holder->SetActive(true);
    h.Step();
    return profile;
  }
  // The highlighted avatar, or -1 unless exactly one is.
  int Highlighted() const {
    int at = -1, count = 0;
    for (int i = 0; i < kAvatars; ++i) {
      if (highlights[i]->activeSelf()) at = i, ++count;
    }
    return count == 1 ? at : -1;
  }

  std::vector<engine::SceneObject*> highlights;
  engine::InputField *name = nullptr, *age = nullptr;
};

TEST_F(PlayerProfileTest, FirstStartAsksForAProfileAndOkStoresItAsTyped) {
  PlayerProfile* profile = Open();
  EXPECT_TRUE(playerProfile->activeSelf());
  EXPECT_FALSE(mainMenu->activeSelf());
  EXPECT_EQ(Played("Click"), 1);
  EXPECT_EQ(Highlighted(), 0);
  name->SetText("Mia");
  age->SetText("");
  profile->OnOkButton();
  EXPECT_EQ(h.prefs().GetInt(keys::kSetProfile), 1);
  EXPECT_EQ(h.prefs().GetString(keys::kUserName), "Mia");
  EXPECT_TRUE(h.prefs().HasKey(keys::kUserAge));
  EXPECT_EQ(h.prefs().GetString(keys::kUserAge), "") << "an empty field stores an empty text";
  EXPECT_FALSE(playerProfile->activeSelf());
  EXPECT_TRUE(mainMenu->activeSelf());
}

TEST_F(PlayerProfileTest, AStoredProfileOpensTheMainMenuAndIsShownAndKept) {
  h.prefs().SetInt(keys::kSetProfile, 1);
  h.prefs().SetString(keys::kUserName, "Sam");
  h.prefs().SetString(keys::kUserAge, "12");
  h.prefs().SetInt(keys::kAvatar, 4);
  Open();
  EXPECT_FALSE(playerProfile->activeSelf());
  EXPECT_TRUE(mainMenu->activeSelf());
  EXPECT_EQ(Played("Click"), 0);
  EXPECT_EQ(name->text, "Sam");
  EXPECT_EQ(age->text, "12");
  EXPECT_EQ(Highlighted(), 4);
  EXPECT_EQ(h.prefs().GetString(keys::kUserName), "Sam");
  EXPECT_EQ(h.prefs().GetInt(keys::kAvatar), 4);
}

TEST_F(PlayerProfileTest, ChoosingAnAvatarStoresItAndHighlightsOnlyIt) {
  PlayerProfile* profile = Open();
  ForgetPlayed();
  profile->OnSelectAvatar(3);
  EXPECT_EQ(h.prefs().GetInt(keys::kAvatar), 3);
  EXPECT_EQ(Highlighted(), 3);
  EXPECT_EQ(Played("Click"), 1);
  profile->OnSelectAvatar(kAvatars);  // a button bound to a missing avatar changes nothing
  EXPECT_EQ(h.prefs().GetInt(keys::kAvatar), 3);
  EXPECT_EQ(Highlighted(), 3);
}

// ---------------------------------------------------------------- performance read-out

TEST(ProfileReader, ReadsOutOncePerSecondAndLivesOnce) {
  testing_support::Harness h;
  auto* first = h.CreateWith<parkwell::ProfileReader>("Profiler");
  auto* second = h.Create("Profiler2");
  second->AddComponent<parkwell::ProfileReader>();
  const float frame = 1.0f / 30;
  h.Step(30, frame);
  EXPECT_FALSE(first->txt) << "nothing before the first second has passed";
  EXPECT_EQ(h.Find("Profiler2"), nullptr) << "a second read-out removes itself";
  h.Step(1, frame);
  ASSERT_TRUE(first->txt);
  EXPECT_EQ(first->txt->sceneObject().name(), "FPS Display");
  const std::string& text = first->txt->text;
  float ms = 0, fps = 0, average = 0;
  ASSERT_EQ(std::sscanf(text.c_str(), "Time : %f ms     Current FPS: %f     AvgFPS: %f\nGPU memory : ", &ms, &fps,
                        &average), 3) << text;
  // The frame the read-out starts in counts too, so 30 frames a second read as about 30.
  EXPECT_NEAR(ms, 33.3f, 1.5f);
  EXPECT_NEAR(fps, 30, 1.5f);
  EXPECT_EQ(average, fps);
  EXPECT_NE(text.find("\nGPU memory : "), std::string::npos) << text;
  EXPECT_NE(text.find("mb\nTotalReservedMemory : "), std::string::npos) << text;
  EXPECT_EQ(first->framesavtick, 1);
  first->sceneObject().SetActive(false);
  h.Step();
  EXPECT_FALSE(first->txt) << "switched off, the overlay goes";
}

}  // namespace
