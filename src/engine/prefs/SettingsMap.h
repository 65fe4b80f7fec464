// The typed key/value map that both stores keep in memory and serve every read from.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<int, float, std::string>;

class SettingsMap {
 public:
  using Entries = std::map<std::string, SettingValue, std::less<>>;

  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  const SettingValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  // Both return whether the map changed, so a store can skip writing a value it already holds.
  bool Set(std::string_view key, SettingValue value);
  bool Erase(std::string_view key);
  void Clear() { entries_.clear(); }

  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

 private:
  Entries entries_;
};

}  // namespace engine
