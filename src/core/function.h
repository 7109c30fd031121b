#pragma once
// Small helpers every part of the game uses: joined texts, colour tags, the nickname tag, directions, table
// cells, defaults read from save files, the time scale and delayed calls, making and copying objects, and
// the heights of scrolled lists.

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_reader.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"

namespace engine {
class RectTransform;
}  // namespace engine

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

    /// Calls `callback` after `seconds` of scaled time, counted on the popup manager: the call outlives
    /// scene loads and waits while play is paused. Give it plain values to work on (capture by value).
    static engine::CallId LateCall(engine::World& world, std::function<void()> callback, double seconds);

    /// The object's component of a type, added when it has none.
    template <class T>
    static T& AddComponent(engine::Object& object) {
        if (T* existing = object.Get<T>()) {
            return *existing;
        }
        return object.Add<T>();
    }
    /// A new empty object under `parent` (a root of the scene when none), keeping its world placement when
    /// asked; `reset` gives it no local offset, turn or scale.
    static engine::Object& CreateObject(engine::World& world, std::string_view name, engine::Object* parent,
                                        bool keepWorldPlacement = false, bool reset = true);
    template <class T>
    static T& CreateObject(engine::World& world, std::string_view name, engine::Object* parent,
                           bool keepWorldPlacement = false, bool reset = true) {
        return AddComponent<T>(CreateObject(world, name, parent, keepWorldPlacement, reset));
    }
    /// A copy of a template under `parent`, named `name`: at the template's own local placement, or with
    /// `reset` at no local offset, turn or scale. `mode` CreateHidden leaves it made but not yet shown.
    static engine::Object* CreateCloneObject(engine::World& world, std::string_view name, const engine::Template& templ,
                                             engine::Object& parent, bool reset = false,
                                             engine::CopyMode mode = engine::CopyMode::Show);
    /// The same from a template path, through the resource cache; nullptr (and an error naming the path)
    /// when there is no template there.
    static engine::Object* CreateCloneObject(engine::World& world, std::string_view name, std::string_view path,
                                             engine::Object& parent, bool reset = false,
                                             engine::CopyMode mode = engine::CopyMode::Show);
    /// The component on, or under, the shown object of that name; nullptr when there is none.
    template <class T>
    static T* FindComponent(engine::World& world, std::string_view name) {
        engine::Object* object = world.FindActive(name);
        return object == nullptr ? nullptr : object->GetInChildren<T>(true);
    }

    /// Sets a scrolled list's height for `itemCount` items in `columnCount` columns: padding plus the rows
    /// and the spaces between them (one item's height with no items), at least `minHeight`.
    static void SetContentHeight(engine::RectTransform& content, int itemCount, int columnCount, int paddingTopBottom,
                                 int itemHeight, int spacingHeight, float minHeight);
    /// The same, with the columns, cell size, spacing and padding taken from the content's grid layout.
    static void SetContentHeight(engine::RectTransform& content, int itemCount, float minHeight);
    /// Every collider on or under `object` passes through every collider on or under `other` whose object is
    /// on one of the `layerMask` layers: a boss floating or stamping over the rocks of the room it is in.
    static void IgnoreObjectToObjectInLayer(unsigned int layerMask, engine::Object& object, engine::Object& other);
};

}  // namespace core
