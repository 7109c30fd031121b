/*
 * Turns comma-separated text into typed rows and offers strict access to their cells. Read loads a
 * file and hands its text to Parse, which splits lines, then cells, cleans each cell and lets
 * ParseCell choose its type. The splitters return views into the text, so that text must outlive
 * them; the finished rows own their strings. Problems with a file or a required cell end in a
 * DataError.
 */
#include "core/csv_reader.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"

namespace core {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Accepts the text only if all of it is a number within 32 bits. from_chars takes no leading plus,
// so it is removed first. "2147483648" overflows, is refused here and ends up as a float in
// ParseCell.
std::optional<std::int32_t> ReadWhole(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ReadDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // Only plain decimal notation: no "inf", "nan" or hexadecimal.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) {
            return std::nullopt;
        }
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The number must use up the whole text: "1.5.2" stops at the second point and is refused,
    // while "1e3" gives 1000.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            char other = c == '\r' ? '\n' : '\r';
            // A mixed pair counts as one line end, two equal characters as two. "a\r\nb" gives two
            // lines; "a\n\nb" gives three, the middle one empty, which keeps line numbers in step
            // with the file.
            i += (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A comma inside quotes does not split: a,"b,c",d gives three cells, with the quotes still on.
// There is at least one cell even for an empty line, which Parse relies on when it looks at the
// first. Lines are split beforehand, so a quoted cell cannot span two of them.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

// Quotes inside the cell stay. Backslashes are dropped, not decoded: \n leaves the letter n.
std::string CleanCell(std::string_view raw) {
    while (!raw.empty() && raw.front() == '"') {
        raw.remove_prefix(1);
    }
    while (!raw.empty() && raw.back() == '"') {
        raw.remove_suffix(1);
    }
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        if (c != '\\') {
            out += c;
        }
    }
    return out;
}

}  // namespace

// A number is written from its value, not its source text, so a cell read from "007" comes back as
// "7".
std::string CellText(const Cell& cell) {
    if (const auto* whole = std::get_if<std::int32_t>(&cell)) {
        return std::to_string(*whole);
    }
    if (const auto* decimal = std::get_if<float>(&cell)) {
        return fmt::format("{}", *decimal);
    }
    return std::get<std::string>(cell);
}

float CellFloat(const Cell& cell) {
    if (const auto* whole = std::get_if<std::int32_t>(&cell)) {
        return static_cast<float>(*whole);
    }
    if (const auto* decimal = std::get_if<float>(&cell)) {
        return *decimal;
    }
    return ReadDecimal(std::get<std::string>(cell)).value_or(0.0f);
}

// Whole numbers are tried first because the decimal reader would accept them as well. Blanks are
// ignored around numbers but kept in a text: " 5 " is 5, " abc " stays as it is.
Cell ParseCell(std::string_view text) {
    if (auto whole = ReadWhole(text)) {
        return *whole;
    }
    if (auto decimal = ReadDecimal(text)) {
        return *decimal;
    }
    return std::string(text);
}

const Cell* CsvRow::Find(std::string_view column) const {
    auto it = cells.find(std::string(column));
    return it == cells.end() ? nullptr : &it->second;
}

// Always throws, which is why RequireInt can end with this call and return nothing after it.
void CsvTable::Fail(const CsvRow& row, std::string_view column, std::string_view why) const {
    throw DataError(fmt::format("{}.csv: line {}, column {}: {}", path_, row.line, column, why));
}

const Cell& CsvTable::Require(const CsvRow& row, std::string_view column) const {
    const Cell* cell = row.Find(column);
    if (cell == nullptr) {
        Fail(row, column, "the cell is missing");
    }
    return *cell;
}

std::int32_t CsvTable::RequireInt(const CsvRow& row, std::string_view column) const {
    const Cell& cell = Require(row, column);
    // Goes by the stored type, not the value: a cell written "5.0" is a float and is refused.
    if (const auto* whole = std::get_if<std::int32_t>(&cell)) {
        return *whole;
    }
    Fail(row, column, fmt::format("\"{}\" is not a whole number", CellText(cell)));
}

float CsvTable::RequireFloat(const CsvRow& row, std::string_view column) const {
    const Cell& cell = Require(row, column);
    // CellFloat would turn an unreadable text into 0, so texts are checked here first.
    if (std::holds_alternative<std::string>(cell)) {
        auto decimal = ReadDecimal(std::get<std::string>(cell));
        if (!decimal) {
            Fail(row, column, fmt::format("\"{}\" is not a number", CellText(cell)));
        }
        return *decimal;
    }
    return CellFloat(cell);
}

std::string CsvTable::RequireText(const CsvRow& row, std::string_view column) const {
    return CellText(Require(row, column));
}

CsvTable CSVReader::Read(engine::Resources& resources, std::string_view path) {
    auto file = resources.FindFile(path, {".csv"});
    if (!file) {
        throw DataError(fmt::format("{}.csv: the table is missing", path));
    }
    // Binary mode passes line ends on unchanged; SplitLines deals with them.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        throw DataError(fmt::format("{}.csv: the table cannot be read", path));
    }
    return Parse(text.str(), std::string(path));
}

CsvTable CSVReader::Parse(std::string_view text, std::string path) {
    // The mark would otherwise become part of the first column's name, and lookups of that column
    // would fail.
    if (text.starts_with("\xEF\xBB\xBF")) {
        throw DataError(fmt::format("{}.csv: starts with a byte-order mark; save it as UTF-8 without one", path));
    }
    std::vector<std::string_view> lines = SplitLines(text);
    // A single line without a line end gives a table with neither columns nor rows. A header
    // followed by a line end counts as two lines and keeps its columns.
    if (lines.size() < 2) {
        return CsvTable(std::move(path), {}, {});
    }
    std::vector<std::string> columns;
    // Names are taken as written, without CleanCell, so quotes or blanks in the header are part of
    // the name to look up.
    for (std::string_view name : SplitCells(lines[0])) {
        columns.emplace_back(name);
    }
    std::vector<CsvRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> cells = SplitCells(lines[i]);
        // Tested before cleaning: a first cell holding just a pair of quotes does not count as
        // empty, and its row is kept.
        if (cells.front().empty()) {
            continue;
        }
        CsvRow row;
        row.line = static_cast<int>(i) + 1;
        // Cells beyond the header are dropped. A short line leaves its last columns out of the
        // row, so Find returns null for them and Require throws. If a column name occurs twice,
        // the later cell wins.
        for (std::size_t j = 0; j < columns.size() && j < cells.size(); ++j) {
            row.cells[columns[j]] = ParseCell(CleanCell(cells[j]));
        }
        rows.push_back(std::move(row));
    }
    return CsvTable(std::move(path), std::move(columns), std::move(rows));
}

}  // namespace core
