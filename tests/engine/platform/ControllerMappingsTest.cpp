// The player's own controller mappings: the lines for this system reach SDL next to its built-in list; comments,
// other systems' lines and broken lines are left out, each broken one named; a file that is no mapping list at
// all changes nothing.
#include "engine/platform/ControllerMappings.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Harness.h"

namespace engine {
namespace {

class Mappings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  std::filesystem::path Write(const std::string& text) {
    const auto file = folder / "gamecontrollerdb.txt";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  static std::string Known(const char* guid) {
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    const std::string text = mapping ? mapping : "";
    SDL_free(mapping);
    return text;
  }
  testing_support::TempAssets temp;  // removed afterwards
  const std::filesystem::path& folder = temp.root();
};

TEST_F(Mappings, TheLinesForThisSystemAreAddedAndTheOthersLeftOut) {
  const std::string platform = SDL_GetPlatform();
  const std::string other = platform == "Windows" ? "Mac OS X" : "Windows";
  const auto file = Write(
      "# Pads of my own\n"
      "\n"
      "03000000ffff0000beef000000000000,Parkwell Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:" +
      platform + ",\r\n"
      "03000000ffff0000cafe000000000000,Any System Pad,a:b0,b:b1,leftx:a0,lefty:a1,\n"
      "03000000ffff0000f00d000000000000,Other System Pad,a:b0,b:b1,platform:" + other + ",\n"
      "this line is not a mapping\n"
      "   \t  \n"
      "03000000ffff0000,\n");
  const ControllerMappingsRead read = AddControllerMappings(file);
  EXPECT_EQ(read.added, 2);
  EXPECT_EQ(read.otherPlatforms, 1);
  EXPECT_EQ(read.brokenLines, (std::vector<int>{6, 8}));
  EXPECT_FALSE(read.unreadable);
  EXPECT_NE(Known("03000000ffff0000beef000000000000").find("Parkwell Test Pad"), std::string::npos);
  EXPECT_NE(Known("03000000ffff0000cafe000000000000").find("Any System Pad"), std::string::npos);
  EXPECT_EQ(Known("03000000ffff0000f00d000000000000"), "") << "another system's pad";
}

TEST_F(Mappings, AFileThatIsNoMappingListChangesNothing) {
  const int before = SDL_GameControllerNumMappings();
  struct Case {
    const char* what;
    std::filesystem::path file;
    bool unreadable;
  };
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 37 + 11) % 256);
  const Case cases[] = {
      {"missing", folder / "none.txt", false},
      {"empty", Write(""), false},
      {"a folder", folder, true},
  };
  for (const Case& c : cases) {
    const ControllerMappingsRead read = AddControllerMappings(c.file);
    EXPECT_EQ(read.added, 0) << c.what;
    EXPECT_EQ(read.unreadable, c.unreadable) << c.what;
  }
  const ControllerMappingsRead garbage = AddControllerMappings(Write(binary));
  EXPECT_EQ(garbage.added, 0);
  EXPECT_FALSE(garbage.brokenLines.empty()) << "binary data is named as broken";
  EXPECT_EQ(SDL_GameControllerNumMappings(), before);
}

}  // namespace
}  // namespace engine
