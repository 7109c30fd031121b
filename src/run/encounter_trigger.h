#pragma once
// What a room's shrine or chest tells the room: whether it can still be used. A room that holds one is not
// cleared until the player has used it. The shrine and the chest derive from this.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace run {

class CEncounterTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CEncounterTrigger>& schema) {
        schema.Field("bIsUsable", &CEncounterTrigger::bIsUsable);
    }

    /// Not yet used in this visit.
    virtual bool IsUsable() const { return bIsUsable; }

    bool bIsUsable = true;
};

}  // namespace run
