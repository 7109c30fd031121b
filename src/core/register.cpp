#include "core/register.h"

#include "core/localize_text.h"
#include "engine/content/schema.h"

namespace core {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<CLocalizeText>("CLocalizeText");
}

}  // namespace core
