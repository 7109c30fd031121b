#pragma once
// Small helpers every part of the game uses: joined texts, colour tags, the nickname tag, directions, table
// cells, defaults read from save files, the time scale and delayed calls.

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_reader.h"
#include "engine/storage/save_folder.h"

namespace engine {
class World;
}

namespace core {

struct Function {
    /// The rarity colour tags of grades 1 to 6.
    static const std::vector<std::string>& GradeColorList();

    /// The stored value when the key exists; otherwise `fallback`, which is saved under the key first.
    static bool GetSaveFileValue(const engine::SaveFile& file, std::string_view key, bool fallback);
    static float GetSaveFileValue(const engine::SaveFile& file, std::string_view key, float fallback);

    /// The texts joined in order.
    static std::string PlusString(const std::vector<std::string>& texts);
    /// colour + main + "</color>".
    static std::string GetIncludedHexColorString(std::string_view colorTag, std::string_view main);
    /// The colour tag found in `text` (from its first "#" to the next ">") around `main`; `main` alone when
    /// `text` holds no "#".
    static std::string GetHexColorInString(std::string_view text, std::string_view main);
    /// The colour tag of a rarity 1 to 6; above 6 the first tag.
    static std::string GetColorToRare(int rarity);
    /// The nickname tag made from the shared name counter: (number + 1712345) in the base, least significant
    /// digit first, digits 0-9 then A-Z. "0" in base 36 gives "59P01".
    static std::string GetConverseNum(std::string_view number, int base);

    /// The unit vector from one point towards another; zero when they coincide.
    static glm::vec2 GetPointToPointDir(glm::vec2 from, glm::vec2 to);
    /// A table cell as a float; a text cell is read as a number.
    static float ObjectToFloat(const Cell& cell) { return CellFloat(cell); }

    /// The time scale: play stops at 0 and runs at 1.
    static void StopGame(engine::World& world);
    static void StartGame(engine::World& world);
};

}  // namespace core
