/*
 * Holds the name tables of the sound, music and haptic enums. EnumEntries exposes them with their
 * numbers, while NameGameSounds passes the audio manager only the sound and music names, in table
 * order.
 */
#include "core/game_sounds.h"

namespace garrison::core {
namespace {

// Names drops the numbers, so each row has to sit at the index equal to its number: "Mining" is 13
// and stands at index 13.
constexpr EnumEntry SOUND_ENTRIES[] = {
    {"AfterBossDeath", 0},  {"AirdropCollect", 1},    {"BaseEnter", 2},
    {"BaseExit", 3},        {"BossDeath", 4},         {"BulletDrop", 5},
    {"BulletTake", 6},      {"EnemyDeath", 7},        {"GemCollect", 8},
    {"IndoorFootstep", 9},  {"LandmineBeep", 10},     {"LandmineExplode", 11},
    {"LevelCompleted", 12}, {"Mining", 13},           {"OutsideFootstep", 14},
    {"PlayerDeath", 15},    {"TurretWithPlayer", 16}, {"TurretWithSoldier", 17},
    {"UnlockArea", 18},     {"Wpn01Pistol", 19},      {"Wpn02Shotgun", 20},
    {"Wpn03Smg", 21},       {"Wpn04Rifle", 22},       {"Wpn05Grenade", 23},
    {"Wpn06Minigun", 24},   {"WpnSoldier", 25},
};
constexpr EnumEntry MUSIC_ENTRIES[] = {{"OutsideMusic", 0}};
constexpr EnumEntry HAPTIC_ENTRIES[] = {
    {"Selection", 0},   {"Success", 1},      {"Warning", 2},     {"Failure", 3},
    {"LightImpact", 4}, {"MediumImpact", 5}, {"HeavyImpact", 6},
};

std::vector<std::string> Names(std::span<const EnumEntry> entries) {
  std::vector<std::string> names;
  for (const EnumEntry& entry : entries) names.emplace_back(entry.name);
  return names;
}

}  // namespace

// The argument only selects the overload and its value is not read. The span stays valid because
// the table has static storage.
std::span<const EnumEntry> EnumEntries(Sounds) {
  return SOUND_ENTRIES;
}
std::span<const EnumEntry> EnumEntries(Music) {
  return MUSIC_ENTRIES;
}
std::span<const EnumEntry> EnumEntries(HapticTypes) {
  return HAPTIC_ENTRIES;
}

void NameGameSounds(AudioManager& audio) {
  audio.SetSoundNames(Names(SOUND_ENTRIES));
  audio.SetMusicNames(Names(MUSIC_ENTRIES));
}

}  // namespace garrison::core
