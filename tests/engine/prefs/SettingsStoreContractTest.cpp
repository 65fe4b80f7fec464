// The behaviour both stores share: typed reads with defaults, case-sensitive keys of any text, deletes.
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;

// Runs one set of checks against both the memory store and the SQLite store, so that code written
// for the SettingsStore interface can use either. A StoreKind pairs a name with a factory; the
// fixture calls the factory with a fresh folder before each test, and the tests then work through
// the base interface alone. The list at the end of the file supplies the two kinds, and a further
// store joins the contract by being added there.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir)> make;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StoreKind& c, std::ostream* out) { *out << c.name; }

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store = GetParam().make(dir.path()); }
  // Declared before the store so that it is destroyed after it: the store closes its database
  // first, then the folder is removed.
  prefs_test::ScratchDir dir;
  std::unique_ptr<SettingsStore> store;
};

// Covers the empty key, quotes and SQL text, wildcards, three spellings that differ only in case,
// text outside ASCII and a long key. The one with a zero byte needs its length of 10 given, or the
// string would end after "nul".
const std::vector<std::string>& OddKeys() {
  static const std::vector<std::string> keys = {
      "", "'", "\"", "a;b", "'); DROP TABLE settings; --", "%_*?", "key", "Key", "KEY", "ключ", "駐車", "🚗",
      " spaced ", "new\nline", std::string("nul\0inside", 10), std::string(1000, 'k'),
  };
  return keys;
}

TEST_P(SettingsStoreContract, MissingKeysReadAsDefaults) {
  EXPECT_FALSE(store->HasKey("nothing"));
  EXPECT_EQ(store->GetInt("nothing"), 0);
  EXPECT_EQ(store->GetFloat("nothing"), 0.0f);
  EXPECT_EQ(store->GetString("nothing"), "");
}

TEST_P(SettingsStoreContract, AKeyReadAsAnotherTypeReadsThatTypesDefault) {
  store->SetInt("int", 7);
  store->SetFloat("float", 2.5f);
  store->SetString("string", "seven");
  struct Row {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Each key answers only to the type it was written with. The int 7 reads as 0.0f and not 7.0f,
  // so nothing is converted, yet HasKey is true whatever the type.
  const Row table[] = {{"int", 7, 0.0f, ""}, {"float", 0, 2.5f, ""}, {"string", 0, 0.0f, "seven"}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(store->HasKey(row.key));
    EXPECT_EQ(store->GetInt(row.key), row.asInt);
    EXPECT_EQ(store->GetFloat(row.key), row.asFloat);
    EXPECT_EQ(store->GetString(row.key), row.asString);
  }
}

TEST_P(SettingsStoreContract, WritingAnotherTypeReplacesTheValueAndItsType) {
  store->SetInt("coins", 120);
  // A key holds one value, not one for each type: after this write the 120 is gone and the int
  // read falls back to 0.
  store->SetString("coins", "many");
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetString("coins"), "many");
  store->SetFloat("coins", 1.5f);
  EXPECT_EQ(store->GetString("coins"), "");
  EXPECT_EQ(store->GetFloat("coins"), 1.5f);
}

TEST_P(SettingsStoreContract, OddKeysAreDistinctAndCaseSensitive) {
  const auto& keys = OddKeys();
  // Values start at 1 because 0 is what a missing key reads as, and a lost first key would go
  // unnoticed.
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
  }
  // Neither key was written. "kEy" would be found if case were ignored, and "nul" if a key were
  // cut at its zero byte.
  EXPECT_FALSE(store->HasKey("kEy"));
  EXPECT_FALSE(store->HasKey("nul"));
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("a");
  // Deleting a key that does not exist must do nothing and leave "b" alone.
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a"), 0);
  EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_P(SettingsStoreContract, DeleteAllRemovesEveryKeyAndTheStoreKeepsWorking) {
  for (const std::string& key : OddKeys()) store->SetString(key, "x");
  store->DeleteAll();
  for (const std::string& key : OddKeys()) EXPECT_FALSE(store->HasKey(key));
  store->SetInt("after", 3);
  // Called on the memory store too, where it must leave the value readable just the same.
  store->Commit();
  EXPECT_EQ(store->GetInt("after"), 3);
}

// The last argument turns the kind's name into the test's suffix. GoogleTest needs such names to
// be unique and made of letters and digits, so a new kind's name must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<SettingsStore> {
                                  return std::make_unique<engine::MemorySettingsStore>();
                                }},
                      StoreKind{"Sqlite", [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                                  return engine::SqliteSettingsStore::Open(dir / "settings.db");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
