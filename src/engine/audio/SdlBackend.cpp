// SdlBackend: SDL pulls blocks from the mixer on its own thread through a plain callback.
#include "engine/audio/SdlBackend.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {

constexpr int kBlockFrames = 512;  // about 11 ms at 48 kHz

void Callback(void* user, Uint8* stream, int bytes) {
  static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA's library prints every failed lookup of a sound card straight to the terminal (eight lines on a machine
// without one). SDL loads it at run time, so we load the same copy first and send its messages to the debug log.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  spdlog::info("alsa: {} ({}:{} {}, error {})", text, file ? file : "?", line, function ? function : "?", err);
}

void QuietenAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaToLog);
    return true;  // the library stays loaded for SDL
  }();
  (void)done;
}
#else
void QuietenAlsa() {}
#endif

bool StartSubsystem(const char* driver) {
  QuietenAlsa();
  if (!driver) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // SDL reads SDL_AUDIODRIVER itself, ahead of hints on some versions: name the driver there for the start, then
  // put back what the user had.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", driver, 1);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  return started;
}

}  // namespace

SdlBackend::~SdlBackend() { Stop(); }

bool SdlBackend::Open(Mixer& mixer) {
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, the mixer always sees its own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  return device_ != 0;
}

void SdlBackend::Start(Mixer& mixer) {
  Stop();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (!StartSubsystem(nullptr)) spdlog::warn("audio: SDL audio did not start: {}", SDL_GetError());
    ownsSubsystem_ = true;
  }
  if (!Open(mixer)) {
    spdlog::info("audio: no sound device ({}); using the dummy driver", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!StartSubsystem("dummy") || !Open(mixer)) {
      spdlog::warn("audio: the dummy driver did not open either ({}); sound is off", SDL_GetError());
      device_ = 0;
      return;
    }
    ownsSubsystem_ = true;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(device_, 0);
}

void SdlBackend::Stop() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
  }
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
  driver_.clear();
}

}  // namespace engine
