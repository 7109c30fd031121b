// What upgrades cost and what disassembly and evolution give back, from the reinforce table.
#include <cmath>
#include <string>

#include "core/game_manager.h"

namespace core {

namespace {

/// The gold and stones of one row; none for a row the table lacks.
const std::pair<int, int>* Row(const std::unordered_map<std::string, std::pair<int, int>>& table,
                               const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

/// What levels 0 to lv - 1 cost together, gold and stones; a missing row counts nothing.
std::pair<int, int> LevelsCost(const std::unordered_map<std::string, std::pair<int, int>>& table, int lv) {
    std::pair<int, int> sum{0, 0};
    for (int level = 0; level < lv; ++level) {
        if (const auto* row = Row(table, "UPGRADE" + std::to_string(level))) {
            sum.first += row->first;
            sum.second += row->second;
        }
    }
    return sum;
}

/// 3 to the power of the grades above the first: 1, 3, 9 ... 243 for grades 1 to 6.
int GradeFactor(int rare) {
    return static_cast<int>(std::pow(3.0f, static_cast<float>(rare - 1)));
}

}  // namespace

int CGameManager::GetNeedRFMoney(int lv, int /*rare*/, int /*category*/) const {
    const auto* row = Row(equipReinforceDict, "UPGRADE" + std::to_string(lv));
    return row != nullptr ? row->first : -1;
}

int CGameManager::GetNeedRFStone(int lv, int /*rare*/, int /*category*/) const {
    const auto* row = Row(equipReinforceDict, "UPGRADE" + std::to_string(lv));
    return row != nullptr ? row->second : -1;
}

int CGameManager::CalculateDisAssembleMoney(int lv, int rare) const {
    const auto* reward = Row(equipReinforceDict, "REWARD0");
    return LevelsCost(equipReinforceDict, lv).first + (reward != nullptr ? reward->first : 0) * GradeFactor(rare);
}

int CGameManager::CalculateDisAssembleRFStone(int lv, int rare) const {
    const auto* reward = Row(equipReinforceDict, "REWARD0");
    const int stones = (reward != nullptr ? reward->second : 0) * GradeFactor(rare);
    return LevelsCost(equipReinforceDict, lv).second + std::max(1, stones);
}

int CGameManager::CalculateEvolutionRecallMoney(int lv, int /*rare*/) const {
    return LevelsCost(equipReinforceDict, lv).first;
}

int CGameManager::CalculateEvolutionRecallRFStone(int lv, int /*rare*/) const {
    return LevelsCost(equipReinforceDict, lv).second;
}

}  // namespace core
