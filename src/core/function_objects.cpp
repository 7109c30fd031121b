// The helpers that make and copy objects, delay calls and size scrolled lists.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/function.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace core {

engine::CallId Function::LateCall(engine::World& world, std::function<void()> callback, double seconds) {
    // The popup manager holds the delayed call, so hiding or destroying the object that asked for
    // it does not cancel it.
    return CPopupManager::Instance(world).Invoke(seconds, std::move(callback));
}

engine::Object& Function::CreateObject(engine::World& world, std::string_view name, engine::Object* parent,
                                       bool keepWorldPlacement, bool reset) {
    // Created inactive so that parent and placement are settled before the object is shown at the
    // end.
    engine::Object& object = world.CreateInactive(std::string(name));
    if (parent != nullptr) {
        object.SetParent(parent, keepWorldPlacement);
    }
    // The reset overwrites whatever local placement SetParent worked out, so keepWorldPlacement
    // has a lasting effect only when reset is false.
    if (reset) {
        object.SetLocalPosition(glm::vec3(0.0f));
        object.SetLocalRotation(0.0f);
        object.SetLocalScale(glm::vec3(1.0f));
    }
    object.SetActive(true);
    return object;
}

engine::Object* Function::CreateCloneObject(engine::World& world, std::string_view name, const engine::Template& templ,
                                            engine::Object& parent, bool reset, engine::CopyMode mode) {
    engine::CopyOptions options;
    options.parent = &parent;
    options.mode = mode;
    // Without a position the copy takes the template's own local placement under the parent.
    engine::Object* copy = world.GetTemplates().Copy(world, templ, options);
    if (copy == nullptr) {
        return nullptr;
    }
    // In Show mode the copy is already shown by now, so its first hooks ran at the template's
    // placement and before it got this name. Use CreateHidden when they depend on either.
    if (reset) {
        copy->SetLocalPosition(glm::vec3(0.0f));
        copy->SetLocalRotation(0.0f);
        copy->SetLocalScale(glm::vec3(1.0f));
    }
    copy->SetName(name);
    return copy;
}

engine::Object* Function::CreateCloneObject(engine::World& world, std::string_view name, std::string_view path,
                                            engine::Object& parent, bool reset, engine::CopyMode mode) {
    std::shared_ptr<const engine::Template> templ = CResourceManager::Instance(world).GetObjectForKey(path, true);
    if (templ == nullptr) {
        engine::log::Error("no template \"{}\" to copy as \"{}\"", path, name);
        return nullptr;
    }
    // The local shared pointer keeps the template alive until the copy is finished.
    return CreateCloneObject(world, name, *templ, parent, reset, mode);
}

void Function::SetContentHeight(engine::RectTransform& content, int itemCount, int columnCount, int paddingTopBottom,
                                int itemHeight, int spacingHeight, float minHeight) {
    // At least one column, since the next line divides by it.
    const int columns = std::max(columnCount, 1);
    // Rounds up so that a part-filled row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    // A negative count is treated as none.
    const int rows = (std::max(itemCount, 0) + columns - 1) / columns;
    // With 3 rows of 100, spacing 10 and padding 20 the height is 20 + 300 + 20 = 340; with no
    // rows it is 20 + 100 = 120.
    const int height = paddingTopBottom + (rows > 0 ? itemHeight * rows + spacingHeight * (rows - 1) : itemHeight);
    content.SetSizeAlong(1, std::max(static_cast<float>(height), minHeight));
}

void Function::SetContentHeight(engine::RectTransform& content, int itemCount, float minHeight) {
    const auto* grid = content.GetObject().Get<engine::GridLayout>();
    if (grid == nullptr) {
        engine::log::Error("\"{}\" has no grid layout to size its list by", content.GetObject().Name());
        return;
    }
    const glm::vec4 padding = grid->Padding();  // left, right, top, bottom
    const glm::vec2 cell = grid->CellSize();
    const glm::vec2 spacing = grid->Spacing();
    const float across = spacing.x + cell.x;
    // N columns need N cells but only N - 1 spaces, so one space is added to the free width before
    // dividing. A width of 320 with padding 10 and 10, cells of 90 and spacing 15 gives 315 / 105
    // = 3. The content's width must therefore be settled before this call.
    int columns = across > 0.0f ? static_cast<int>((content.Size().x - padding.x - padding.y + spacing.x) / across) : 1;
    // Content narrower than one cell would give 0 columns and a division by zero below.
    columns = std::max(columns, 1);
    const int rows = (std::max(itemCount, 0) + columns - 1) / columns;
    // With no items this still leaves room for one row, and the lower bound of 0 keeps the spacing
    // from turning negative.
    const float height = std::trunc(padding.z + padding.w + cell.y * static_cast<float>(std::max(rows, 1)) +
                                    spacing.y * static_cast<float>(std::max(rows - 1, 0)));
    content.SetSizeAlong(1, std::max(height, minHeight));
}

namespace {

void CollectColliders(engine::Object& root, std::vector<engine::Collider*>& out) {
    std::vector<engine::Object*> objects{&root};
    // The list grows while it is walked, which takes in every level below the root. It is walked
    // by index because push_back may move the elements and invalidate iterators.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (const auto& component : objects[i]->Components()) {
            // Only colliders in the physics world can be paired: a hidden or switched-off one is skipped.
            if (auto* collider = dynamic_cast<engine::Collider*>(component.get()); collider && collider->IsLive()) {
                out.push_back(collider);
            }
        }
        for (engine::Object* child : objects[i]->Children()) {
            objects.push_back(child);
        }
    }
}

}  // namespace

void Function::IgnoreObjectToObjectInLayer(unsigned int layerMask, engine::Object& object, engine::Object& other) {
    auto* physics = object.GetWorld().Find<engine::PhysicsWorld>();
    if (physics == nullptr || layerMask == 0) {
        return;
    }
    // Both lists are taken at the time of the call, so a collider added or switched on later is
    // not covered until this is called again.
    std::vector<engine::Collider*> own;
    CollectColliders(object, own);
    std::vector<engine::Collider*> theirs;
    CollectColliders(other, theirs);
    for (engine::Collider* collider : theirs) {
        const int layer = collider->GetObject().Layer();
        // The layer is that of the collider's own object, not of the root passed in. A mask of 6
        // selects layers 1 and 2; numbers outside 0 to 31 are skipped first, as shifting a 32-bit
        // value that far is undefined.
        if (layer < 0 || layer >= 32 || (layerMask & (1u << static_cast<unsigned int>(layer))) == 0) {
            continue;
        }
        // The mask does not filter this side: each collider of the first object is paired with the
        // selected one.
        for (engine::Collider* mine : own) {
            physics->IgnorePair(*mine, *collider);
        }
    }
}

}  // namespace core
