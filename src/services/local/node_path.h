#pragma once
// How a database node's path is written in the services file: its keys joined by '/', the root being the
// empty text ("Users/4f0c.../Ban", "Mail/MailContent/\"3\""). That is what an operator types, so keys
// themselves may hold blanks and double quotes but no '/' and may not be empty.

#include <optional>
#include <string>

#include "services/database.h"

namespace services::local {

/// The path's text, or nothing when a key is empty or holds a '/'; `why` then says which.
std::optional<std::string> PathText(const NodePath& path, std::string& why);

/// Whether `a` sorts before `b` among a node's children: keys that are whole numbers first, by value, then
/// the others by their bytes.
bool KeyLess(const std::string& a, const std::string& b);

}  // namespace services::local
