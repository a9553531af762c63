#pragma once
// Texts and colours the equipment and draw screens share.
#include <string>

#include "engine/core/Math.h"

namespace equipment {

inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kGreen{0, 1, 0, 1};
inline const engine::Color kBlue{0, 0, 1, 1};
inline const engine::Color kRed{1, 0, 0, 1};
inline const engine::Color kYellow{1, 0.92f, 0.016f, 1};
inline const engine::Color kCyan{0, 1, 1, 1};

// The record owner with the saved record loaded. A screen opened without the start-up
// scenes (a developer's --scene) gets an owner whose own first frame would load the record
// only after the screen has drawn, so the record is loaded now, once per owner.
void EnsureRecordLoaded();
// UI text `id` in the current language, or "" without a table owner.
std::string UiText(int id);
// Information text `id` in the current language, or "".
std::string InforText(int id);
// A float as a short decimal: 0.5 gives "0.5", 2 gives "2", 0.35 gives "0.35".
std::string Decimal(float v);
// The weapon picture frame: "G_" + category + "_" + number, "G_0" for an empty slot.
std::string WeaponFrame(int category, int weaponNum);

}  // namespace equipment
