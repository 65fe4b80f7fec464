// The settings store: the game's one save file, a flat map from text keys to int, float or string values.
// Including this header gives the interface and both stores (in memory for tests, SQLite for the game).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A key read as a type other than the one it was written with reads that type's default, as a missing key does.
// Writes are visible to the next read at once; Commit() is what makes them survive the process. A store is
// used from the game thread only.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every write made so far durable. The frame loop calls it at the end of every frame, so it must be
  // cheap when nothing changed.
  virtual void Commit() = 0;
  // For telling the player: why progress is not being saved right now (empty while it is), and where a damaged
  // save that was replaced by a fresh one is kept (empty if none was). A store in memory always saves.
  virtual std::string SaveProblem() const { return {}; }
  virtual std::filesystem::path ResetSaveKeptAt() const { return {}; }
};

}  // namespace engine

#include "engine/prefs/MemorySettingsStore.h"
#include "engine/prefs/SqliteSettingsStore.h"
#include "engine/prefs/UserDataDir.h"
