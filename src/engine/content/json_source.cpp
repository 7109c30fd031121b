/*
 * Parses JSON text and wraps its values so that codecs can read them through FieldSource. A failed
 * parse gives a message with line and column. A wrapped value is held by reference, and stepping
 * into a list or record asks the owning JsonSources for a new wrapper, whose place is the parent's
 * place plus the index or name. The parsed document must therefore outlive the sources made from
 * it.
 */
#include "engine/content/json_source.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string DescribeParseError(const nlohmann::json::parse_error& error, const std::string& text) {
    // The library reports a byte offset; people want a line and a column.
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < error.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            line++;
            column = 1;
        } else {
            column++;
        }
    }
    std::string why = error.what();
    if (const auto at = why.find("syntax error"); at != std::string::npos) {
        why = why.substr(at);
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
}
}  // namespace

std::optional<Json> ParseJsonText(const std::string& text, const std::string& displayName, std::string& error) {
    try {
        // The two flags turn on exceptions, which the catch below relies on, and skip comments.
        return Json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& parseError) {
        error = displayName + ": " + DescribeParseError(parseError, text);
    }
    return std::nullopt;
}

std::optional<Json> ParseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                                  std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = displayName + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJsonText(buffer.str(), displayName, error);
}

const FieldSource& JsonSources::Make(const Json& value, std::string place) {
    sources_.push_back(std::make_unique<JsonFieldSource>(*this, value, std::move(place)));
    return *sources_.back();
}

// A float without a fraction counts as whole: 3.0 passes, 3.5 does not.
bool JsonFieldSource::IsInteger() const {
    if (value_.is_number_integer()) {
        return true;
    }
    if (value_.is_number_float()) {
        const double v = value_.get<double>();
        return std::floor(v) == v;
    }
    return false;
}

const FieldSource& JsonFieldSource::At(std::size_t index) const {
    // Static, because the source made below keeps a reference to it when the index is out of
    // range.
    static const Json null;
    const Json& element = value_.is_array() && index < value_.size() ? value_[index] : null;
    return owner_.Make(element, place_ + "/" + std::to_string(index));
}

const FieldSource* JsonFieldSource::Member(std::string_view name) const {
    if (!value_.is_object()) {
        return nullptr;
    }
    auto it = value_.find(std::string(name));
    if (it == value_.end()) {
        return nullptr;
    }
    return &owner_.Make(*it, place_ + "/" + std::string(name));
}

std::vector<std::string> JsonFieldSource::MemberNames() const {
    std::vector<std::string> names;
    if (value_.is_object()) {
        for (auto it = value_.begin(); it != value_.end(); ++it) {
            names.push_back(it.key());
        }
    }
    return names;
}

}  // namespace engine
