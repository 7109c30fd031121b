#pragma once
// Random identifiers for accounts, platform players and tokens.

#include <string>

namespace services::local {

/// `digits` lowercase hex digits from the system's random source (each digit carries 4 bits).
std::string RandomHex(int digits);

}  // namespace services::local
