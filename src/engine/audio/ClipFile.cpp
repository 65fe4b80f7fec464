// Decoding sound files into clips. Both decoders read from memory, after a size check, so a hostile file can
// cost at most that much memory and time.
#include "engine/audio/ClipFile.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Samples = std::vector<AudioClip::Sample>;

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr std::int64_t kMaxSeconds = 15 * 60;  // longer than any music loop
constexpr int kSilenceFrames = AudioClip::kSampleRate / 4;

struct Decoded {
  int channels = 0;
  int sampleRate = 0;
  Samples samples;
};

bool EndsWithNoCase(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && std::equal(end.begin(), end.end(), s.end() - static_cast<std::ptrdiff_t>(end.size()),
                                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool SupportedFormat(int channels, int rate) { return channels >= 1 && channels <= 8 && rate >= 4000 && rate <= 192000; }

// More than two channels play as one: the mixer places a mono clip itself.
void Append(Samples& out, const short* frames, int count, int channels, int outChannels) {
  for (int f = 0; f < count; ++f) {
    const short* frame = frames + static_cast<std::ptrdiff_t>(f) * channels;
    if (outChannels == channels) {
      out.insert(out.end(), frame, frame + channels);
    } else {
      int sum = 0;
      for (int c = 0; c < channels; ++c) sum += frame[c];
      out.push_back(static_cast<AudioClip::Sample>(sum / channels));
    }
  }
}

std::string DecodeVorbis(const std::vector<unsigned char>& bytes, Decoded& out) {
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis) return "it is not an Ogg Vorbis stream (stb_vorbis error " + std::to_string(error) + ")";
  std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> close(vorbis, stb_vorbis_close);
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  if (!SupportedFormat(channels, rate)) {
    return std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz is not a sound the game plays";
  }
  out.channels = channels <= 2 ? channels : 1;
  out.sampleRate = rate;
  std::vector<short> chunk(static_cast<std::size_t>(4096 * channels));
  while (true) {
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    Append(out.samples, chunk.data(), frames, channels, out.channels);
    if (static_cast<std::int64_t>(out.samples.size()) / out.channels > kMaxSeconds * rate) {
      return "it is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
    }
  }
  if (out.samples.empty()) return "it holds no sound (stb_vorbis error " + std::to_string(stb_vorbis_get_error(vorbis)) + ")";
  return {};
}

std::string DecodeWav(const std::vector<unsigned char>& bytes, Decoded& out) {
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer, &length)) {
    return std::string("it is not a WAV file SDL reads (") + SDL_GetError() + ")";
  }
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> free(buffer, SDL_FreeWAV);
  if (length == 0) return "it holds no sound";
  if (!SupportedFormat(wav.channels, wav.freq)) {
    return std::to_string(wav.channels) + " channels at " + std::to_string(wav.freq) + " Hz is not a sound the game plays";
  }
  out.channels = wav.channels >= 2 ? 2 : 1;
  out.sampleRate = wav.freq;
  // SDL converts any of its formats (8, 16, 32-bit, float, any channel layout) to 16-bit mono or stereo.
  SDL_AudioStream* stream = SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                                               static_cast<Uint8>(out.channels), wav.freq);
  if (!stream) return std::string("SDL cannot convert its samples (") + SDL_GetError() + ")";
  std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> freeStream(stream, SDL_FreeAudioStream);
  if (SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) != 0 || SDL_AudioStreamFlush(stream) != 0) {
    return std::string("SDL cannot convert its samples (") + SDL_GetError() + ")";
  }
  out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(AudioClip::Sample));
  const int got = SDL_AudioStreamGet(stream, out.samples.data(), static_cast<int>(out.samples.size() * sizeof(AudioClip::Sample)));
  out.samples.resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(AudioClip::Sample));
  out.samples.resize(out.samples.size() - out.samples.size() % static_cast<std::size_t>(out.channels));
  if (out.samples.empty()) return "it holds no sound";
  if (static_cast<std::int64_t>(out.samples.size()) / out.channels > kMaxSeconds * wav.freq) {
    return "it is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
  }
  return {};
}

std::string Decode(const std::filesystem::path& file, Decoded& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "there is no such file";
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return "it cannot be read (" + ec.message() + ")";
  if (size > kMaxFileBytes) return "it is too big for a sound (" + std::to_string(size >> 20) + " MB)";
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return "it cannot be read";
  if (bytes.empty()) return "it is empty";
  const std::string name = file.filename().string();
  return EndsWithNoCase(name, ".wav") ? DecodeWav(bytes, out) : DecodeVorbis(bytes, out);
}

}  // namespace

bool IsClipFileName(std::string_view name) {
  return EndsWithNoCase(name, ".ogg") || EndsWithNoCase(name, ".oga") || EndsWithNoCase(name, ".wav");
}

std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, const std::string& name, std::string* problem) {
  Decoded decoded;
  const std::string why = Decode(file, decoded);
  if (problem) *problem = why;
  if (!why.empty()) {
    log::Error("sound file {}: {}; it plays as silence", file.string(), why);
    return std::make_shared<AudioClip>(name, 1, kSilenceFrames, [] { return Samples(kSilenceFrames); });
  }
  const auto frames = static_cast<std::int64_t>(decoded.samples.size()) / decoded.channels;
  // The samples are in hand already; the clip takes them on its first use.
  auto samples = std::make_shared<Samples>(std::move(decoded.samples));
  return std::make_shared<AudioClip>(name, decoded.channels, frames, [samples] { return std::move(*samples); },
                                     decoded.sampleRate);
}

}  // namespace engine
