// The game as a player installs it: into a prefix of its own, started from anywhere, finding its data without
// being told; and as a Debian package that holds everything a desktop needs and names the libraries it links.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameProcess.h"
#include "support/Harness.h"

namespace {

using testing_support::RunCommand;

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(testing_support::GameBinary())) GTEST_SKIP() << "no game binary";
    build = testing_support::GameBinary().parent_path();
  }
  static std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

  std::filesystem::path build;
  testing_support::TempAssets temp;  // a fresh folder, removed afterwards
};

TEST_F(Installed, AGameInstalledIntoAPrefixFindsItsDataFromAnyFolder) {
  const auto prefix = temp.root() / "prefix";
  const auto install = RunCommand(std::string(PARKWELL_CMAKE) + " --install " + Quoted(build) + " --prefix " + Quoted(prefix), true);
  ASSERT_EQ(install.exitCode, 0) << install.output;

  // Started from an unrelated folder, with no --assets: the data it uses is the installed copy.
  const auto elsewhere = temp.root() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::string game = "cd " + Quoted(elsewhere) + " && " + Quoted(prefix / "bin" / "parkwell");
  const auto version = RunCommand(game + " --version", true);
  EXPECT_EQ(version.exitCode, 0) << version.output;
  EXPECT_NE(version.output.find("Parkwell " PARKWELL_VERSION "\n"), std::string::npos) << version.output;
  EXPECT_NE(version.output.find("data: " + (prefix / "share" / "parkwell").string() + "\n"), std::string::npos)
      << version.output;

  // Every installed data file is sound, and a level plays headless to its end.
  const auto validate = RunCommand(game + " --validate-assets", true);
  EXPECT_EQ(validate.exitCode, 0) << validate.output;
  const auto play = RunCommand(game + " --headless --autopilot --mode 0 --level 0 --data-dir " + Quoted(temp.root() / "data"), true);
  EXPECT_EQ(play.exitCode, 0) << play.output;
  EXPECT_NE(play.output.find("won"), std::string::npos) << play.output;

  // What desktops read of it passes their own checkers.
  const auto desktop = RunCommand("desktop-file-validate " + Quoted(prefix / "share/applications/com.parkwell.game.desktop"), true);
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output << " (scripts/setup.sh installs desktop-file-utils)";
  const auto metainfo = RunCommand("appstreamcli validate --no-net " + Quoted(prefix / "share/metainfo/com.parkwell.game.metainfo.xml"), true);
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output << " (scripts/setup.sh installs appstream)";
  EXPECT_NE(metainfo.output.find("successful"), std::string::npos) << metainfo.output;
}

TEST_F(Installed, TheDebianPackageHoldsTheGameAndDependsOnTheLibrariesItLinks) {
  const auto out = temp.root() / "package";
  const auto pack = RunCommand("cd " + Quoted(build) + " && " + PARKWELL_CPACK + " -G DEB -B " + Quoted(out), true);
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  std::string architecture = RunCommand("dpkg --print-architecture").output;
  if (!architecture.empty() && architecture.back() == '\n') architecture.pop_back();
  const std::string file = (out / ("parkwell_" PARKWELL_VERSION "_" + architecture + ".deb")).string();
  ASSERT_TRUE(std::filesystem::exists(file)) << pack.output;

  const auto contents = RunCommand("dpkg-deb -c '" + file + "'", true);
  ASSERT_EQ(contents.exitCode, 0) << contents.output;
  const char* expected[] = {
      "./usr/bin/parkwell",
      "./usr/lib/parkwell/libparkwell_game.so",
      "./usr/lib/parkwell/libengine_core.so",
      "./usr/share/parkwell/scenes/build.json",
      "./usr/share/parkwell/scenes/GameplayScene.json",
      "./usr/share/parkwell/Levels/EasyParking/Level_1.json",
      "./usr/share/parkwell/Vehicles/Vehicle_1.json",
      "./usr/share/parkwell/fonts/",
      "./usr/share/applications/com.parkwell.game.desktop",
      "./usr/share/icons/hicolor/48x48/apps/com.parkwell.game.png",
      "./usr/share/icons/hicolor/256x256/apps/com.parkwell.game.png",
      "./usr/share/icons/hicolor/scalable/apps/com.parkwell.game.svg",
      "./usr/share/metainfo/com.parkwell.game.metainfo.xml",
  };
  for (const char* path : expected) EXPECT_NE(contents.output.find(path), std::string::npos) << path;
  EXPECT_EQ(contents.output.find(".py\n"), std::string::npos) << "tools are not data:\n" << contents.output;

  // The packages of the libraries it links, found by dpkg-shlibdeps; its own libraries are not among them.
  const auto depends = RunCommand("dpkg-deb -f '" + file + "' Depends", true);
  for (const char* library : {"libsdl2-2.0-0", "libbullet", "libsqlite3-0", "libepoxy0", "libspdlog", "libstb0"}) {
    EXPECT_NE(depends.output.find(library), std::string::npos) << library << " in " << depends.output;
  }
  EXPECT_EQ(depends.output.find("parkwell"), std::string::npos) << depends.output;

  // Unpacked anywhere, the package's own tree runs and finds its own data.
  const auto unpacked = temp.root() / "unpacked";
  ASSERT_EQ(RunCommand("dpkg-deb -x '" + file + "' " + Quoted(unpacked), true).exitCode, 0);
  const auto version = RunCommand(Quoted(unpacked / "usr/bin/parkwell") + " --version", true);
  EXPECT_EQ(version.exitCode, 0) << version.output;
  EXPECT_NE(version.output.find("data: " + (unpacked / "usr/share/parkwell").string() + "\n"), std::string::npos)
      << version.output;
}

}  // namespace
