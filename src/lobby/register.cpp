#include "lobby/register.h"

#include "engine/content/schema.h"
#include "lobby/term_of_service_popup.h"

namespace lobby {

void RegisterLobbyComponents(engine::ComponentRegistry& registry) {
    registry.Register<CTermOfServicePopup>("CTermOfServicePopup");
}

}  // namespace lobby
