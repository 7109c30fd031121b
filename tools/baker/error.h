#pragma once
// Bake failures. Every message starts with the source file, and its line when one is known, so that the build
// log points at what to fix.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bake {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& cause);
[[noreturn]] void Fail(const std::filesystem::path& file, int line, const std::string& cause);

}  // namespace bake
