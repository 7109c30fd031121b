#pragma once
// What a drop in a room is worth: its kind decides what collecting it adds to the run's loot.

namespace run {

enum class EDropItem {
    E_EQUIPMENT = 0,
    E_MONEY = 1,
    E_HEART = 2,
    E_SKILLCHIP = 3,
    E_UPGRADESTONE = 4,
    E_SKILLBOOK = 5
};

}  // namespace run
