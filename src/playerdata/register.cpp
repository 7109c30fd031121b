/*
 * Binds three component types to text keys equal to their class names; changing a key breaks
 * content that still uses the old one.
 */
#include "playerdata/register.h"

#include "engine/content/schema.h"
#include "playerdata/firebase_auth.h"
#include "playerdata/load_fail_popup.h"
#include "playerdata/update_check_popup.h"

namespace playerdata {

void RegisterPlayerdataComponents(engine::ComponentRegistry& registry) {
    registry.Register<CFirebaseAuth>("CFirebaseAuth");
    registry.Register<CLoadFailPopup>("CLoadFailPopup");
    registry.Register<CUpdateCheckPopup>("CUpdateCheckPopup");
}

}  // namespace playerdata
