/*
 * Reads the catalogue's text cells as numbers and holds the plain rules for grade names and
 * prices. CostAtLevel goes through LevelValue, which goes through SplitLevelCell; no state is kept
 * between calls.
 */
#include "skills/skill_code.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace skills {

std::string GetGradeStrByInt(int grade) {
    static const std::array<const char*, 5> names = {"COMMON", "UNCOMMON", "RARE", "LEGACY", "LEGEND"};
    return grade < 1 || grade > gradeNum ? std::string() : std::string(names[grade - 1]);
}

std::optional<std::vector<float>> SplitLevelCell(std::string_view text) {
    std::vector<float> parts;
    std::size_t start = 0;
    // The test includes the end of the text, so a closing separator still yields an empty last
    // part: "5/" is refused, not read as 5.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("/,", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view part = text.substr(start, end - start);
        float value = 0;
        auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill its part: "12x" stops after 12 and is refused.
        if (part.empty() || error != std::errc() || stop != part.data() + part.size()) {
            return std::nullopt;
        }
        parts.push_back(value);
        start = end + 1;
    }
    return parts;
}

float LevelValue(std::string_view text, int level) {
    if (text.empty()) {
        return 0;
    }
    auto parts = SplitLevelCell(text);
    if (!parts || parts->empty()) {
        return 0;  // The tables are checked when read; an edited cell reads as nothing.
    }
    // "10/20/30/40/50/60" gives 30 at level 3 and 10 at level 0.
    if (parts->size() == static_cast<std::size_t>(maxLevel)) {
        return (*parts)[std::clamp(level, 1, maxLevel) - 1];
    }
    return parts->front();
}

int CostAtLevel(std::string_view text, int level) {
    if (text.empty()) {
        return 99;
    }
    // The fraction is cut off, not rounded: 12.9 costs 12.
    return static_cast<int>(LevelValue(text, level));
}

int GetLearnCrystalPrice(int grade, int /*element*/) {
    if (grade < 2) {
        return 50;
    }
    // Grade 2 costs 100, grade 3 costs 300 and grade 5 costs 2700.
    return static_cast<int>(std::pow(3.0f, static_cast<float>(grade - 2)) * 100.0f);
}

}  // namespace skills
