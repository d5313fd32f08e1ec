#pragma once
// The game's own lists of sound cues, music and haptic patterns. Their numbers are what the audio
// and haptics services receive, so they never change; new cues go at the end.

#include <span>
#include <string>
#include <vector>

#include "platform/audio_manager.h"
#include "platform/describe.h"

namespace garrison::core {

enum class Sounds {
  AfterBossDeath = 0,
  AirdropCollect = 1,
  BaseEnter = 2,
  BaseExit = 3,
  BossDeath = 4,
  BulletDrop = 5,
  BulletTake = 6,
  EnemyDeath = 7,
  GemCollect = 8,
  IndoorFootstep = 9,
  LandmineBeep = 10,
  LandmineExplode = 11,
  LevelCompleted = 12,
  Mining = 13,
  OutsideFootstep = 14,
  PlayerDeath = 15,
  TurretWithPlayer = 16,
  TurretWithSoldier = 17,
  UnlockArea = 18,
  Wpn01Pistol = 19,
  Wpn02Shotgun = 20,
  Wpn03Smg = 21,
  Wpn04Rifle = 22,
  Wpn05Grenade = 23,
  Wpn06Minigun = 24,
  WpnSoldier = 25,
};

enum class Music { OutsideMusic = 0 };

enum class HapticTypes {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

std::span<const EnumEntry> EnumEntries(Sounds);
std::span<const EnumEntry> EnumEntries(Music);
std::span<const EnumEntry> EnumEntries(HapticTypes);

// Gives the audio manager the names of the game's cues (readable records, and the valid range).
void NameGameSounds(AudioManager& audio);

}  // namespace garrison::core
