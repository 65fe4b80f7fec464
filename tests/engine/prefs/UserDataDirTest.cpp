// Where the per-user data folder is, following the XDG convention, and that it is created.
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for the scope and restores it after.
class ScopedEnv {
 public:
  // No value means the variable is unset, while an empty string sets it to empty; the cases below
  // need both.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, because a later setenv or unsetenv may invalidate the pointer
    // from getenv.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(UserDataDir, FollowsXdgDataHomeOrFallsBackToTheHomeFolderAndIsCreated) {
  prefs_test::ScratchDir dir;
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {"xdg set", (dir / "xdg").string(), dir / "xdg" / "Parkwell"},
      {"xdg unset", std::nullopt, dir / "home" / ".local" / "share" / "Parkwell"},
      {"xdg empty", std::string(), dir / "home" / ".local" / "share" / "Parkwell"},
      {"xdg relative is ignored", std::string("relative/data"), dir / "home" / ".local" / "share" / "Parkwell"},
  };
  // HOME holds for the whole test, while XDG_DATA_HOME is set anew for each case and restored at
  // the end of each pass.
  ScopedEnv home("HOME", (dir / "home").string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const fs::path result = engine::UserDataDir("Parkwell");
    EXPECT_EQ(result, c.expected);
    EXPECT_TRUE(fs::is_directory(result));
  }
}

}  // namespace
