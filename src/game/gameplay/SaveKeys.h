// Every key the game keeps in the settings store, in one place. The texts are the stored names and must never
// change: a player's saved progress is read back by them. Types are in the comments (int unless said).
#pragma once

#include <string>

namespace parkwell::keys {

// Selections handed from the menu to the gameplay scene.
inline constexpr const char* kModeSelected = "ModeSelected";    // 0 easy, 1 hard, 2 city cargo, 3 open world
inline constexpr const char* kSelectedLevel = "SelectedLevel";  // level (or challenge) index within the mode
inline constexpr const char* kSelectedVehicle = "SelectedVehicle";
inline constexpr const char* kLevelType = "LevelType";  // open-world challenge kind: 0 career, 1 parking lot

// Coins.
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kLevelCoins = "LevelCoins";

// Track progress: the highest unlocked level index of each track.
inline constexpr const char* kModeOneLevelsForm = "modeOneLevelsForm";      // mode 0
inline constexpr const char* kModeTwoLevelsForm = "modeTwoLevelsForm";      // mode 1
inline constexpr const char* kModeThirdLevelsForm = "modeThirdLevelsForm";  // mode 2
inline constexpr const char* kModeForthLevelsForm = "modeForthLevelsForm";  // career challenges
inline constexpr const char* kModeFifthLevelsForm = "modeFifthLevelsForm";  // parking-lot challenges
inline constexpr const char* kUnlockedLevel0 = "UnlockedLevel0";  // base of the career numbers shown; never written
inline constexpr const char* kUnlockedLevel1 = "UnlockedLevel1";  // base of the parking-lot numbers shown

// Settings.
inline constexpr const char* kControls = "Controls";  // 0 steering wheel, 1 arrows, 2 tilt, 3 joystick
inline constexpr const char* kQualitySetting = "QualitySetting";  // 0..2
inline constexpr const char* kCanvasFlip = "CanvasFlip";          // 1 = driving controls mirrored
inline constexpr const char* kMuteAudio = "MuteAudio";
inline constexpr const char* kMusicMute = "MusicMute";
inline constexpr const char* kSfxMute = "SfxMute";
inline constexpr const char* kMasterVolume = "MasterVolume";  // float
inline constexpr const char* kBGVolume = "BGVolume";          // float 0..1
inline constexpr const char* kSFXVolume = "SFXVolume";        // float 0..1
inline constexpr const char* kRateUs = "RateUs";

// Random looks that must not repeat, also across runs.
inline constexpr const char* kLastMaterial = "LastMaterial";
inline constexpr const char* kLastTexture = "LastTexture";

// Player profile.
inline constexpr const char* kSetProfile = "SetProfile";
inline constexpr const char* kAvatar = "Avatar";
inline constexpr const char* kUserName = "UserName";  // string
inline constexpr const char* kUserAge = "UserAge";    // string

// Our own switches of the settings screen: 1 shows the frame-rate readout (the house tips' switch is
// AdsManager::kHouseAdsOffKey).
inline constexpr const char* kShowFPS = "ShowFPS";
// Our own: the language of every text, a catalogue's code ("de"); never written until the player picks one, so the
// game follows the system's language till then.
inline constexpr const char* kLanguage = "Language";
// The share of the window's size at which the world is drawn, in per cent (25..100; never written: 100).
inline constexpr const char* kRenderScale = "RenderScale";

// "Vehicles" + index, 1 = owned: "Vehicles0", "Vehicles12".
std::string VehicleOwnedKey(int vehicleIndex);

}  // namespace parkwell::keys
