#pragma once
// The equipment tables, read and checked once: the catalogue "CSV/EquipInfo", the option table and the
// three stat tables. A cell the game cannot do without throws a DataError naming the file, row and column,
// so the application can refuse a broken table before the first scene.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/csv_reader.h"

namespace engine {
class Resources;
}

namespace equipment {

/// The grade words (localisation keys and stat-table row keys) and option-table columns, index grade − 1.
extern const std::array<const char*, 6> kGradeWords;
extern const std::array<const char*, 6> kOptionGradeColumns;

/// The stat column of a category and its middle catalogue digit ("GSWORD", "LANCE", "ARMOR", ...);
/// nullptr for a pair the catalogue does not use.
const char* StatColumn(int category, int columnDigit);

/// One catalogue row.
struct stEquipInfo {
    stEquipInfo() = default;
    stEquipInfo(std::string etcKO, std::string spritePath, int equipId, int angle, std::string prefabPath, int option1,
                int option2, std::string etcEN, std::string etcTH)
        : oETCStat_KO(std::move(etcKO)),
          oETCStat_EN(std::move(etcEN)),
          oETCStat_TH(std::move(etcTH)),
          oSpritePath(std::move(spritePath)),
          oPrefabPath(std::move(prefabPath)),
          nEquipId(equipId),
          nAngle(angle),
          nOption1(option1),
          nOption2(option2) {}

    std::string oETCStat_KO;
    std::string oETCStat_EN;
    std::string oETCStat_TH;
    std::string oSpritePath;
    std::string oPrefabPath;
    int nEquipId = 0;
    int nAngle = 0;
    int nOption1 = 0;
    int nOption2 = 0;
};

/// One option: its row, and its value at each grade as shown (the text before the first '/') and as a number.
struct OptionRow {
    core::CsvRow row;
    std::array<std::string, 6> valueText;
    std::array<float, 6> value{};
    std::string unit;
};

/// A stat cell at one grade: base and per-level growth; armour pieces carry a second pair (defence).
struct StatCell {
    int base = 0;
    float delta = 0;
    int base2 = 0;
    float delta2 = 0;
};

struct EquipTables {
    std::vector<core::CsvRow> baseEquipList;
    /// The catalogue in row order, and where each id sits in it.
    std::vector<stEquipInfo> catalogue;
    std::unordered_map<int, std::size_t> catalogueIndex;
    std::vector<OptionRow> options;
    std::map<std::pair<std::string, int>, StatCell> stats;  // (column, grade)

    const stEquipInfo* Find(int catalogueId) const;
    const core::CsvRow* Row(int catalogueId) const;
    const StatCell* Stat(const std::string& column, int grade) const;
    const OptionRow* Option(int option) const;
};

EquipTables ReadEquipTables(engine::Resources& resources);

}  // namespace equipment
