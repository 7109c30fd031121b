/*
 * Puts the source path, and the line when given, before the cause and throws it as an Error.
 */
#include "baker/error.h"

#include <fmt/format.h>

namespace bake {

void Fail(const std::filesystem::path& file, const std::string& cause) {
    throw Error(fmt::format("{}: {}", file.string(), cause));
}

void Fail(const std::filesystem::path& file, int line, const std::string& cause) {
    throw Error(fmt::format("{}:{}: {}", file.string(), line, cause));
}

}  // namespace bake
