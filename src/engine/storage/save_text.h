#pragma once
// The text form of a save file (described in docs/storage.md): JSON in which every value carries its type.
// Used by the save folder; game code has no need of it.

#include <string>
#include <string_view>

#include "engine/storage/save_value.h"

namespace engine::save_text {

/// Whether a text or key can be written: well-formed UTF-8.
bool IsValidText(std::string_view text);

/// Empty when the value can be stored; otherwise why not ("a float that is not a finite number").
std::string Unstorable(const SaveValue& value);

/// The text of a file whose keys and values are the fields of `entries`, a record. The entries must be
/// storable.
std::string Encode(const SaveValue& entries);

/// Reads a file's text into its entries (a record); false, with the cause, when it is not a save file.
bool Decode(std::string_view text, SaveValue& entries, std::string& why);

}  // namespace engine::save_text
