// A settings store that lives only as long as the process: for tests and for worlds that save nothing.
#pragma once

#include "engine/prefs/SettingsMap.h"
#include "engine/prefs/SettingsStore.h"

#include <string>
#include <string_view>

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  int GetInt(std::string_view key) const override { return values_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  void SetInt(std::string_view key, int value) override { values_.Set(key, value); }
  void SetFloat(std::string_view key, float value) override { values_.Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override { values_.Set(key, std::string(value)); }
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  void DeleteKey(std::string_view key) override { values_.Erase(key); }
  void DeleteAll() override { values_.Clear(); }
  void Commit() override {}
  std::string SaveProblem() const override { return saveProblem; }
  std::filesystem::path ResetSaveKeptAt() const override { return resetSaveKeptAt; }

  // What the store reports about saving, set by tests that stand in for a full disk or a reset save.
  std::string saveProblem;
  std::filesystem::path resetSaveKeptAt;

 private:
  SettingsMap values_;
};

}  // namespace engine
