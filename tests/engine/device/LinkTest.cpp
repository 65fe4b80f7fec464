// Opening links: the table of refused links, and the exact argument list an accepted link reaches xdg-open with
// (a fake xdg-open first on PATH records it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/device/FakeDevice.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/SystemDevice.h"

namespace fs = std::filesystem;

// Checks which links may be opened and what happens to them afterwards. LinkRefusal returns a
// reason, or nothing for an accepted link, and is tested by table. The FakeOpener tests then send
// links through SystemDevice to a recording script, to see what the started program receives or
// that none was started. The last test shows that FakeDevice judges links in the same way and
// keeps a list of those it accepted.
TEST(LinkRefusal, OnlyPlainHttpAndHttpsLinksPass) {
  struct Case {
    // A std::string, so that a link can hold a NUL: the length 26 covers the 25 characters up to
    // the slash and the NUL after them. The row of 2100 letters makes 2125 characters, over the
    // limit of 2048.
    std::string url;
    const char* reason;  // nullptr: accepted
  };
  const Case cases[] = {
      {"https://parkwell.example/levels?id=3&mode=easy#top", nullptr},
      {"http://parkwell.example", nullptr},
      {"HTTPS://Parkwell.Example/Path", nullptr},
      {"https://parkwell.example/a%20b/(c)!$*'", nullptr},
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
      {"data:text/html;base64,PHNjcmlwdD4=", "only http and https"},
      {"ftp://parkwell.example/file", "only http and https"},
      {"mailto:someone@parkwell.example", "only http and https"},
      {"market://details?id=com.parkwell.game", "only http and https"},
      {"https:parkwell.example", "only http and https"},
      {"-https://parkwell.example", "start with '-'"},
      {"--help", "start with '-'"},
      {"https://parkwell.example/a b", "a space"},
      {"https://parkwell.example/\n--new-window", "control character"},
      {"https://parkwell.example/\t", "control character"},
      {std::string("https://parkwell.example/\0x", 26), "control character"},
      {"https://parkwell.example/\x7f", "control character"},
      {"https://parkwell.example/`id`", "contains '`'"},
      {"https://parkwell.example/\"", "contains '\"'"},
      {"https://park\xc3\xa4well.example", "contains"},
      {"https://", "names no host"},
      {"http:///etc/passwd", "names no host"},
      {"", "empty"},
      {"https://parkwell.example/" + std::string(2100, 'a'), "longer than 2048"},
  };
  for (const Case& c : cases) {
    const auto refusal = engine::LinkRefusal(c.url);
    if (!c.reason) {
      EXPECT_FALSE(refusal) << c.url << ": " << refusal.value_or("");
    } else {
      // Has to be an ASSERT, since the next line dereferences the optional.
      ASSERT_TRUE(refusal) << c.url;
      EXPECT_NE(refusal->find(c.reason), std::string::npos) << c.url << ": " << *refusal;
    }
  }
}

namespace {

// A folder holding a fake xdg-open, put first on PATH for the test's duration.
class FakeOpener : public ::testing::Test {
 protected:
  FakeOpener() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("parkwell-xdg-" + std::to_string(rd()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(PARKWELL_SOURCE_DIR) / "tests/helpers/fake_xdg_open.sh", dir / "xdg-open");
    // The script must be executable, or it could not be started under its new name.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Just a path for now. The file appears when the script runs, so its absence shows that
    // nothing was started.
    logFile = dir / "args.txt";
    const char* path = std::getenv("PATH");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    oldPath = path ? path : "";
    // First place on PATH makes the script win over a real xdg-open installed on the machine.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    setenv("FAKE_XDG_OPEN_LOG", logFile.c_str(), 1);
  }
  ~FakeOpener() override {
    // Put back before the folder goes, so that PATH does not keep pointing at a deleted directory.
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("FAKE_XDG_OPEN_LOG");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Returns an empty string when the log does not exist, so a script that never ran shows up as a
  // plain mismatch.
  std::string Recorded() const {
    std::ifstream in(logFile);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir, logFile;
  std::string oldPath;
};

}  // namespace

TEST_F(FakeOpener, AnAcceptedLinkReachesXdgOpenAsItsOnlyArgument) {
  engine::SystemDevice device;
  // Full of characters a shell would act on; if one stood between, the recorded text would differ
  // from the link.
  const std::string link = "https://parkwell.example/rate?app=com.parkwell.game&x=$(reboot);'q'";
  ASSERT_TRUE(device.OpenURL(link));
  // The log is written by another process, so the test waits for it to finish before reading.
  device.links().WaitForAll();
  EXPECT_EQ(Recorded(), "argc=1\n" + link + "\n") << "one argument, passed as it is, no shell between";
}

TEST_F(FakeOpener, ARefusedLinkStartsNothing) {
  engine::SystemDevice device;
  EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(device.OpenURL("-https://parkwell.example"));
  // Waiting first gives a wrongly started script the time to leave its log.
  device.links().WaitForAll();
  EXPECT_FALSE(fs::exists(logFile));
}

TEST_F(FakeOpener, AMissingOpenerIsAFailureNotACrash) {
  engine::LinkOpener opener("parkwell-no-such-opener");
  // The link itself is acceptable, so the false comes from the program that cannot be started.
  EXPECT_FALSE(opener.Open("https://parkwell.example"));
}

TEST(FakeDeviceLinks, AreCheckedByTheSameRulesAndRecorded) {
  engine::FakeDevice device;
  EXPECT_TRUE(device.OpenURL("https://parkwell.example"));
  EXPECT_FALSE(device.OpenURL("javascript:alert(1)"));
  EXPECT_EQ(device.openedLinks, (std::vector<std::string>{"https://parkwell.example"}));
}
