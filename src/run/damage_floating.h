#pragma once
// Floating numbers: every damage, heal, "Miss" and money pickup pops up over its target as a short text
// that rises and fades. The manager pools them by template name and keeps them under its own object, which
// outlives scenes.

#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/singleton.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace run {

class CDamageFloating : public engine::Component {
public:
    static void Describe(engine::Schema<CDamageFloating>& schema);

    /// Shows one number at a world point: scaled up for hits that matter, with the critical background
    /// for critical hits, in the given colour (white when none).
    void OnDamageFloating(glm::vec3 point, const std::string& floatingText, bool ScaleUP, bool bIsCritical,
                          std::optional<glm::vec4> floatingColor = std::nullopt);
};

class CDamageFloatingManager : public core::CSingleton<CDamageFloatingManager> {
public:
    static constexpr const char* kName = "CDamageFloatingManager";

    /// A number of that template name ("Prefabs/UI/Damage/" + name) from its pool, shown under the manager.
    CDamageFloating* GetDamageFloating(const std::string& objectName);
    void PushDamageObj(const std::string& objectName, engine::Object& object);
    void CanvasSetting();
};

}  // namespace run
