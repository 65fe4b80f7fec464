// The engine's debug log: spdlog underneath, with the one on/off switch the game's settings can flip.
#pragma once

#include <spdlog/spdlog.h>

namespace engine::log {

// When off, Info and Warn are dropped; errors are always kept (they explain a failure to the player).
void SetEnabled(bool enabled);
bool Enabled();

template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  if (Enabled()) spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  if (Enabled()) spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::error(fmt, std::forward<Args>(args)...);
}

}  // namespace engine::log
