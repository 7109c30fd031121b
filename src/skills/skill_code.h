#pragma once
// Skill ids and skill codes. A skill id is grade × 100 + element × 10 + index (grades 1 to 5, elements
// 0 to 5); a skill code adds the level: id × 10 + level (1 to 6). And the plain rules on the catalogue's
// per-level cells and prices.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skills {

constexpr int gradeNum = 5;
constexpr int elementNum = 6;
constexpr int maxLevel = 6;

inline int GetID(int code) {
    return code / 10;
}
inline int GetGrade(int code) {
    return code / 1000;
}
inline int GetElement(int code) {
    return code / 100 - (code / 1000) * 10;
}
inline int GetLevel(int code) {
    return code % 10;
}

/// The grade's name, "" outside 1 to 5.
std::string GetGradeStrByInt(int grade);

/// The parts of a per-level cell split on '/' and ','; nothing when a part is not a number.
std::optional<std::vector<float>> SplitLevelCell(std::string_view text);
/// The value of a per-level cell at a level: with six parts the level's own (the level held to 1..6, so
/// that a skill not learnt yet shows its first level), otherwise the first part; 0 for an empty cell.
float LevelValue(std::string_view text, int level);
/// The fury cost at a level: 99 (never affordable) for an empty cell.
int CostAtLevel(std::string_view text, int level);

/// Crystals to learn a skill: 50 below grade 2, else the whole part of 3^(grade − 2) × 100.
int GetLearnCrystalPrice(int grade, int element);

}  // namespace skills
