#pragma once
// The game's data tables: comma-separated text among the resources ("CSV/SkillData"), read into rows that
// map a column name to a whole number, a decimal number or a text.
//
// Lines end at CR LF, LF CR, LF or CR; cells are split at commas outside double quotes; double quotes are
// stripped from both ends of a cell and backslashes removed; a line whose first cell is empty is skipped.
// A cell is an int when it reads as a whole number, else a float when it reads as a decimal, else a text.
// Numbers use "." whatever the machine's regional settings.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {
class Resources;
}

namespace core {

using Cell = std::variant<std::int32_t, float, std::string>;

/// The text form of a cell: "100", "1.5", or the text itself.
std::string CellText(const Cell& cell);
/// The cell as a float; a text cell is read as a number, 0 when it is none.
float CellFloat(const Cell& cell);
/// Reads a cell's text the way the table reader does: "007" is 7, "1.50" is 1.5, "abc" stays a text.
Cell ParseCell(std::string_view text);

/// A table that cannot be used: names the file, and the row and column when there is one.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CsvRow {
    /// The line of the file the row came from, counting from 1, for messages.
    int line = 0;
    std::unordered_map<std::string, Cell> cells;

    const Cell* Find(std::string_view column) const;
    bool Has(std::string_view column) const { return Find(column) != nullptr; }
};

class CsvTable {
public:
    CsvTable() = default;
    CsvTable(std::string path, std::vector<std::string> columns, std::vector<CsvRow> rows)
        : path_(std::move(path)), columns_(std::move(columns)), rows_(std::move(rows)) {}

    /// The resource path, "CSV/Chapter".
    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Columns() const { return columns_; }
    const std::vector<CsvRow>& Rows() const { return rows_; }
    bool Empty() const { return rows_.empty(); }

    // Strict reads for cells the game cannot do without: a missing or unusable cell throws a DataError
    // naming the file, the row's line and the column.
    const Cell& Require(const CsvRow& row, std::string_view column) const;
    std::int32_t RequireInt(const CsvRow& row, std::string_view column) const;
    float RequireFloat(const CsvRow& row, std::string_view column) const;
    std::string RequireText(const CsvRow& row, std::string_view column) const;
    [[noreturn]] void Fail(const CsvRow& row, std::string_view column, std::string_view why) const;

private:
    std::string path_;
    std::vector<std::string> columns_;
    std::vector<CsvRow> rows_;
};

class CSVReader {
public:
    /// Reads the table at a resource path ("CSV/Chapter", the file "CSV/Chapter.csv"). A missing or
    /// unreadable file, or one that starts with a byte-order mark, throws a DataError.
    static CsvTable Read(engine::Resources& resources, std::string_view path);
    /// Reads a table from its text; `path` only names it in messages.
    static CsvTable Parse(std::string_view text, std::string path);
};

}  // namespace core
