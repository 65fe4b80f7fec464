// Sound files as clips, beside the synthesized ones: Ogg Vorbis (.ogg, .oga) through stb_vorbis and WAV through
// SDL, at the file's own rate (the mixer resamples), mono or stereo. A scene names one by its path in the assets
// folder ("Audio/Files/bell.oga") wherever it names a clip, the sound manager's clip sets included.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Whether a clip's name is a sound file's (.ogg, .oga or .wav, in any case).
bool IsClipFileName(std::string_view name);

// The clip of a sound file, decoded now; never null. A missing, unreadable or broken file gives a short silent
// clip instead, and an error in the log naming the file and what is wrong; `problem`, when given, receives that
// reason (empty for a sound file).
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, const std::string& name,
                                        std::string* problem = nullptr);

}  // namespace engine
