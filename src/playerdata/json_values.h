#pragma once
// The player's data travels to the cloud and the database as JSON: these functions turn stored values and
// moments into JSON and back. Only the light forward declarations of the JSON library appear here.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/storage/save_value.h"

namespace playerdata {

using Json = nlohmann::ordered_json;

/// "2026-03-01T09:30:12.25Z": the moment in ISO 8601, with the fraction of the second when it is not zero.
std::string IsoText(engine::UtcTime time);
/// Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+hh:mm)"; nothing for any other text.
std::optional<engine::UtcTime> ParseIso(const std::string& text);

/// A stored value as JSON: numbers, flags, texts, lists and maps as themselves, moments as ISO texts.
Json ToJson(const engine::SaveValue& value);
/// An integer from a JSON number or from a text that reads as one ("2"); nothing otherwise.
std::optional<int> JsonInt(const Json& value);
/// Parses JSON text; nothing when it is not JSON.
std::optional<Json> ParseJson(const std::string& text);

}  // namespace playerdata
