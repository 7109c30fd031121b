#pragma once
// Content values read from JSON: the FieldSource behind templates, scenes, clips and settings files.
// Only loaders include this; gameplay headers stay free of the JSON library.

#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/content/schema.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// Parses JSON with comments; on failure returns nothing and sets `error` to "file: line L, column C: why".
std::optional<Json> ParseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                                  std::string& error);
std::optional<Json> ParseJsonText(const std::string& text, const std::string& displayName, std::string& error);

/// Keeps every FieldSource it hands out alive until it goes, so that codecs may hold on to them.
class JsonSources {
public:
    const FieldSource& Make(const Json& value, std::string place);

private:
    std::deque<std::unique_ptr<FieldSource>> sources_;
};

class JsonFieldSource final : public FieldSource {
public:
    JsonFieldSource(JsonSources& owner, const Json& value, std::string place)
        : owner_(owner), value_(value), place_(std::move(place)) {}
    bool IsNumber() const override { return value_.is_number(); }
    bool IsInteger() const override;
    bool IsText() const override { return value_.is_string(); }
    bool IsBool() const override { return value_.is_boolean(); }
    bool IsList() const override { return value_.is_array(); }
    bool IsRecord() const override { return value_.is_object(); }
    bool IsNull() const override { return value_.is_null(); }
    double Number() const override { return value_.is_number() ? value_.get<double>() : 0.0; }
    std::string Text() const override { return value_.is_string() ? value_.get<std::string>() : std::string(); }
    bool Bool() const override { return value_.is_boolean() && value_.get<bool>(); }
    std::size_t Size() const override { return value_.is_array() || value_.is_object() ? value_.size() : 0; }
    const FieldSource& At(std::size_t index) const override;
    const FieldSource* Member(std::string_view name) const override;
    std::vector<std::string> MemberNames() const override;
    std::string Place() const override { return place_; }

private:
    JsonSources& owner_;
    const Json& value_;
    std::string place_;
};

}  // namespace engine
