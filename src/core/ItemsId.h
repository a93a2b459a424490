// ItemsId: the item ids the code refers to (bows from 0, arrows from 100, equipment from 200).
#pragma once

namespace fm::ItemsId {

inline constexpr int BowSimple = 0;
inline constexpr int BowWhite = 1;
inline constexpr int BowGoblin = 2;
inline constexpr int BowMagic = 3;
inline constexpr int ArrowSimple = 100;
inline constexpr int ArrowAdvanced = 101;
inline constexpr int ArrowMaster = 102;
inline constexpr int ArrowLegendary = 103;
inline constexpr int Quiver = 200;
inline constexpr int Ring = 201;
inline constexpr int Bracer = 202;
inline constexpr int Potion = 203;

}  // namespace fm::ItemsId
