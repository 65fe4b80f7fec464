// The audio module's face: include this to play sound.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlBackend.h"
