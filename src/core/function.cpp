/*
 * Holds the helpers for saved defaults, coloured text, the nickname tag, directions and the time
 * scale. They keep no state between calls apart from the constant colour list; the save helpers
 * write to the file and the time helpers change the world's clock.
 */
#include "core/function.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/scene/world.h"

namespace core {
namespace {

// The file is taken by value because callers hold a const reference while Set has to write. A
// missing key is filled with the fallback, so the next read finds it stored.
template <class T>
T ReadOrSave(engine::SaveFile file, std::string_view key, T fallback) {
    if (file.Has(key)) {
        if (auto stored = file.Get<T>(key)) {
            return *stored;
        }
        // A value of another type is kept for the player's support; the default serves for now.
        return fallback;
    }
    file.Set(key, fallback);
    return fallback;
}

}  // namespace

const std::vector<std::string>& Function::GradeColorList() {
    static const std::vector<std::string> colors = {"<#ffffff>", "<#abf464>", "<#81a1f8>",
                                                    "<#a071f5>", "<#FF8B00>", "<#EA2525>"};
    return colors;
}

bool Function::GetSaveFileValue(const engine::SaveFile& file, std::string_view key, bool fallback) {
    return ReadOrSave(file, key, fallback);
}

float Function::GetSaveFileValue(const engine::SaveFile& file, std::string_view key, float fallback) {
    return ReadOrSave(file, key, fallback);
}

std::string Function::PlusString(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) {
        out += text;
    }
    return out;
}

std::string Function::GetIncludedHexColorString(std::string_view colorTag, std::string_view main) {
    std::string out(colorTag);
    out += main;
    out += "</color>";
    return out;
}

std::string Function::GetHexColorInString(std::string_view text, std::string_view main) {
    std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) {
        return std::string(main);
    }
    std::size_t close = text.find('>', hash);
    std::string out = "<";
    out += text.substr(hash, close == std::string_view::npos ? std::string_view::npos : close - hash + 1);
    out += main;
    out += "</color>";
    return out;
}

std::string Function::GetColorToRare(int rarity) {
    const auto& colors = GradeColorList();
    // Grade 1 is index 0 and grade 6 index 5; anything outside that range, zero and negatives
    // included, gets the first tag.
    if (rarity < 1 || rarity > static_cast<int>(colors.size())) {
        return colors.front();
    }
    return colors[rarity - 1];
}

std::string Function::GetConverseNum(std::string_view number, int base) {
    std::int64_t value = 0;
    // Text that does not start with a number, or is too large for 64 bits, leaves value at 0;
    // "12a" reads as 12.
    std::from_chars(number.data(), number.data() + number.size(), value);
    value += 1712345;
    std::string out;
    // A base of 1 or less would never bring value down to 0, so it yields an empty string instead.
    while (value > 0 && base > 1) {
        auto digit = static_cast<int>(value % base);
        // Letters start at 55 + 10 = 65, which is "A"; a remainder of 25 gives 80, "P". Bases up
        // to 36 stay within "Z".
        out += digit < 10 ? static_cast<char>('0' + digit) : static_cast<char>(55 + digit);
        value /= base;
    }
    return out;
}

glm::vec2 Function::GetPointToPointDir(glm::vec2 from, glm::vec2 to) {
    glm::vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0.0f ? d / length : glm::vec2(0.0f);
}

void Function::StopGame(engine::World& world) {
    world.GetTime().SetScale(0.0f);
}

void Function::StartGame(engine::World& world) {
    world.GetTime().SetScale(1.0f);
}

}  // namespace core
