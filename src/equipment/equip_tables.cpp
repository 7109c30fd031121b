/*
 * Turns the CSV tables into one EquipTables value and refuses rows that do not fit together. The
 * options are read first, because the catalogue's option numbers are checked against them; the
 * three stat tables follow and share one map keyed by column name and grade. Catalogue ids join
 * the parts: their hundreds and tens digits lead through StatColumn to a stat column. The lookups
 * answer nullptr for keys they do not know.
 */
#include "equipment/equip_tables.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

#include "core/kdefine.h"

namespace equipment {

const std::array<const char*, 6> kGradeWords = {"COMMON", "UNCOMMON", "RARE", "LEGACY", "LEGEND", "MYTH"};
const std::array<const char*, 6> kOptionGradeColumns = {"COMMONBASE", "UNCOMMONBASE", "RAREBASE",
                                                        "LEGACYBASE", "LEGENDBASE",   "MYTHBASE"};

namespace {

constexpr const char* kEquipInfo = "CSV/EquipInfo";
constexpr const char* kOptionTable = "CSV/OptionTable";

std::string OptionalText(const core::CsvRow& row, std::string_view column) {
    // A missing column gives an empty text here, so this is for cells the game can do without.
    const core::Cell* cell = row.Find(column);
    return cell == nullptr ? std::string() : core::CellText(*cell);
}

std::optional<float> ReadNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12" passes, while "12 " and "12a" leave characters
    // over and give no value.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// Finds each grade's row by its key column; every grade must have one.
std::array<const core::CsvRow*, 6> GradeRows(const core::CsvTable& table, std::string_view keyColumn) {
    // Starts as null pointers, so that a grade without a row shows up in the check below. The
    // pointers lead into `table`, which must outlive them.
    std::array<const core::CsvRow*, 6> rows{};
    for (const core::CsvRow& row : table.Rows()) {
        const std::string key = table.RequireText(row, keyColumn);
        for (std::size_t g = 0; g < kGradeWords.size(); ++g) {
            if (key == kGradeWords[g]) {
                // Rows with other key words are passed over; if a grade comes twice, the later row
                // counts.
                rows[g] = &row;
            }
        }
    }
    for (std::size_t g = 0; g < rows.size(); ++g) {
        if (rows[g] == nullptr) {
            throw core::DataError(fmt::format("{}.csv: no row for the grade {}", table.Path(), kGradeWords[g]));
        }
    }
    return rows;
}

/// "120|10" and "12.0|0.5": two numbers joined by '|'.
std::pair<float, float> ReadPair(const core::CsvTable& table, const core::CsvRow& row, std::string_view column) {
    const std::string text = table.RequireText(row, column);
    const std::size_t bar = text.find('|');
    // In "120|10" the bar is at 3, which gives 120 and 10. Without a bar the second number stays
    // empty, and "1|2|3" is refused because "2|3" is not one number.
    auto first = ReadNumber(std::string_view(text).substr(0, bar == std::string::npos ? text.size() : bar));
    auto second = bar == std::string::npos ? std::nullopt : ReadNumber(std::string_view(text).substr(bar + 1));
    if (!first || !second) {
        table.Fail(row, column, fmt::format("\"{}\" is not two numbers joined by '|'", text));
    }
    return {*first, *second};
}

void ReadSingleStats(engine::Resources& resources, const char* path, std::string_view keyColumn,
                     std::initializer_list<const char*> columns, EquipTables& tables) {
    const core::CsvTable table = core::CSVReader::Read(resources, path);
    const auto rows = GradeRows(table, keyColumn);
    for (const char* column : columns) {
        for (int g = 0; g < 6; ++g) {
            StatCell cell;
            cell.base = table.RequireInt(*rows[g], column);
            // The growth sits in the column of the same name with a D added, GSWORDD for GSWORD.
            // The cell's second pair stays 0.
            cell.delta = table.RequireFloat(*rows[g], std::string(column) + "D");
            tables.stats[{column, g + 1}] = cell;
        }
    }
}

void ReadArmourStats(engine::Resources& resources, EquipTables& tables) {
    const core::CsvTable table = core::CSVReader::Read(resources, core::KDefine::ARMOR_DATA);
    const auto rows = GradeRows(table, "체/방");
    for (const char* column : {"ARMOR", "SHOES", "HELMET"}) {
        for (int g = 0; g < 6; ++g) {
            const auto [hp, def] = ReadPair(table, *rows[g], column);
            const auto [hpDelta, defDelta] = ReadPair(table, *rows[g], std::string(column) + "D");
            // ReadPair yields floats but the cell stores whole bases: 120.5 would turn into 120 in
            // the cast, so the comparison refuses it instead of dropping the half.
            if (hp != static_cast<float>(static_cast<int>(hp)) || def != static_cast<float>(static_cast<int>(def))) {
                table.Fail(*rows[g], column, "the base hit points and defence are whole numbers");
            }
            // "120|10" with growth "12.0|0.5" makes 120 hit points growing by 12 and 10 defence
            // growing by 0.5; at level 3 that is 156 and, with the fraction dropped, 11.
            tables.stats[{column, g + 1}] = {static_cast<int>(hp), hpDelta, static_cast<int>(def), defDelta};
        }
    }
}

void ReadOptions(engine::Resources& resources, EquipTables& tables) {
    const core::CsvTable table = core::CSVReader::Read(resources, kOptionTable);
    for (const core::CsvRow& row : table.Rows()) {
        OptionRow option;
        option.row = row;
        option.unit = OptionalText(row, "DATATYPE");
        for (std::size_t g = 0; g < kOptionGradeColumns.size(); ++g) {
            const std::string text = table.RequireText(row, kOptionGradeColumns[g]);
            // "5/10" keeps "5". Without a slash, find gives npos and substr keeps the whole text.
            option.valueText[g] = text.substr(0, text.find('/'));
            auto value = ReadNumber(option.valueText[g]);
            if (!value) {
                table.Fail(row, kOptionGradeColumns[g], fmt::format("\"{}\" does not start with a number", text));
            }
            option.value[g] = *value;
        }
        // An option's number is its position in this list, so no row may be skipped or reordered:
        // the catalogue and the bonus fields of CEquipment count the same way.
        tables.options.push_back(std::move(option));
    }
}

void ReadCatalogue(engine::Resources& resources, EquipTables& tables) {
    const core::CsvTable table = core::CSVReader::Read(resources, kEquipInfo);
    for (const core::CsvRow& row : table.Rows()) {
        const int id = table.RequireInt(row, "ID");
        // The hundreds digit is the category and the tens digit the stat column: 110 is category
        // 1, column 1, LANCE. 210 is refused, since category 2 has column 0 only. The last digit
        // is free.
        if (id < 100 || id > 699 || StatColumn(id / 100, (id / 10) % 10) == nullptr) {
            table.Fail(row, "ID", fmt::format("{} names no category and stat column of equipment", id));
        }
        if (tables.catalogueIndex.count(id) != 0) {
            table.Fail(row, "ID", fmt::format("{} comes twice", id));
        }
        stEquipInfo info(OptionalText(row, "ETCSTAT_KO"), OptionalText(row, "SPRITEPATH"), id,
                         table.RequireInt(row, "ANGLE"), OptionalText(row, "PREFAB_PATH"),
                         table.RequireInt(row, "OPTION1"), table.RequireInt(row, "OPTION2"),
                         OptionalText(row, "ETCSTAT_EN"), OptionalText(row, "ETCSTAT_TH"));
        // Option numbers count from 0 and must lie inside the list already read; with no options
        // loaded yet, every row would fail here.
        for (const char* column : {"OPTION1", "OPTION2"}) {
            const int option = table.RequireInt(row, column);
            if (option < 0 || static_cast<std::size_t>(option) >= tables.options.size()) {
                table.Fail(row, column, fmt::format("the option table has no row {}", option));
            }
        }
        // The index is taken before the push, and both lists grow by one for each accepted row, so
        // one index serves Find and Row alike.
        tables.catalogueIndex[id] = tables.catalogue.size();
        tables.catalogue.push_back(std::move(info));
        tables.baseEquipList.push_back(row);
    }
}

}  // namespace

const char* StatColumn(int category, int columnDigit) {
    // The empty entry at 0 lets categories 1 to 6 index directly. Only weapons have two columns.
    static const std::array<std::vector<const char*>, 7> columns = {
        std::vector<const char*>{}, {"GSWORD", "LANCE"}, {"ARMOR"}, {"SHOES"}, {"HELMET"}, {"NECKLESS"}, {"RING"}};
    // The category is tested first, because the last test already reads columns[category].
    if (category < 1 || category > 6 || columnDigit < 0 ||
        static_cast<std::size_t>(columnDigit) >= columns[category].size()) {
        return nullptr;
    }
    return columns[category][columnDigit];
}

const stEquipInfo* EquipTables::Find(int catalogueId) const {
    auto it = catalogueIndex.find(catalogueId);
    // The pointer leads into the catalogue vector, so it holds only as long as these tables live
    // and the vector does not grow.
    return it == catalogueIndex.end() ? nullptr : &catalogue[it->second];
}

const core::CsvRow* EquipTables::Row(int catalogueId) const {
    auto it = catalogueIndex.find(catalogueId);
    return it == catalogueIndex.end() ? nullptr : &baseEquipList[it->second];
}

const StatCell* EquipTables::Stat(const std::string& column, int grade) const {
    // Grades run from 1 to 6 in the keys; any other grade finds nothing.
    auto it = stats.find({column, grade});
    return it == stats.end() ? nullptr : &it->second;
}

const OptionRow* EquipTables::Option(int option) const {
    return option < 0 || static_cast<std::size_t>(option) >= options.size() ? nullptr : &options[option];
}

EquipTables ReadEquipTables(engine::Resources& resources) {
    EquipTables tables;
    ReadOptions(resources, tables);
    ReadCatalogue(resources, tables);
    ReadSingleStats(resources, core::KDefine::WEAPON_DATA, "RARE", {"GSWORD", "LANCE"}, tables);
    ReadArmourStats(resources, tables);
    ReadSingleStats(resources, core::KDefine::ACC_DATA, "H/A", {"NECKLESS", "RING"}, tables);
    return tables;
}

}  // namespace equipment
