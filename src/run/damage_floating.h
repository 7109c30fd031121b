#pragma once
// Floating numbers: every damage, heal, "Miss" and money pickup pops up over its target as a short text
// that shrinks from its pop, rises and fades, then goes back to its pool. A critical hit shows the burst
// behind its number. The manager pools them by template name ("Prefabs/UI/Damage/" + name) and keeps them
// under its own object, which outlives scenes.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/object_pool.h"
#include "core/resource_manager.h"
#include "core/singleton.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace run {

class CDamageFloating : public engine::Component {
public:
    static constexpr const char* kPoolName = "DamageFloating";

    static void Describe(engine::Schema<CDamageFloating>& schema);

    /// Shows one number at a world point: scaled up for hits that matter, with the critical background
    /// for critical hits, in the given colour (white when none).
    void OnDamageFloating(glm::vec3 point, const std::string& floatingText, bool ScaleUP, bool bIsCritical,
                          std::optional<glm::vec4> floatingColor = std::nullopt);

    /// The label; found among the children on first use.
    engine::Label* DamageText();

    engine::Handle<engine::Label> damageText;
    engine::Handle<engine::UiImage> criticalBG;
    /// Seconds of the rise and fade.
    float fOriginFloatingTimer = 0.5f;

private:
    void OnCreate() override;
    void OnDisable() override;
};

class CDamageFloatingManager : public core::CSingleton<CDamageFloatingManager> {
public:
    static constexpr const char* kName = "CDamageFloatingManager";
    static constexpr const char* kFolder = "Prefabs/UI/Damage/";

    /// A number of that template name from its pool, shown under the manager; nullptr (and an error naming
    /// the path) when there is no such template.
    CDamageFloating* GetDamageFloating(const std::string& objectName);
    /// Back into that pool, at scale 1.
    void PushDamageObj(const std::string& objectName, engine::Object& object);
    /// Sets the number canvas up again; every scene's start calls it.
    void CanvasSetting();

    engine::Object* Canvas() const { return canvas.Get(); }

    struct PoolEntry {
        std::string path;
        core::CObjectPool pool;
    };
    core::TextMap<PoolEntry> damageObjectDict;

private:
    void OnCreate() override;
    PoolEntry& Entry(std::string_view objectName);
    void ApplyCanvasSettings();
    void CopyHudScale();

    engine::Handle<engine::Object> canvas;
    engine::CallId scaleCall;
};

}  // namespace run
