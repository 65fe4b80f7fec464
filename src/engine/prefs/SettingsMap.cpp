// Typed reads with defaults, and change-aware writes, over one ordered map.
#include "engine/prefs/SettingsMap.h"

#include <cstring>

namespace engine {
namespace {

template <class T>
T ReadAs(const SettingValue* value) {
  if (value == nullptr) return T{};
  const T* typed = std::get_if<T>(value);
  return typed ? *typed : T{};
}

// Bitwise for floats, so that writing -0.0 over 0.0 (or a NaN over itself) counts as the change it is.
bool SameValue(const SettingValue& a, const SettingValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;
  }
  return a == b;
}

}  // namespace

int SettingsMap::GetInt(std::string_view key) const { return ReadAs<int>(Find(key)); }

float SettingsMap::GetFloat(std::string_view key) const { return ReadAs<float>(Find(key)); }

std::string SettingsMap::GetString(std::string_view key) const { return ReadAs<std::string>(Find(key)); }

const SettingValue* SettingsMap::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

bool SettingsMap::Set(std::string_view key, SettingValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
    return true;
  }
  if (SameValue(it->second, value)) return false;
  it->second = std::move(value);
  return true;
}

bool SettingsMap::Erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

}  // namespace engine
