#pragma once
// The account reset, opened from the settings: it warns that the progress goes for good and that the game
// is to be started again; confirming erases the account's saved progress on this device, in the online
// database and in the cloud saves, empties the owned skills and equipment and the equipped set, and closes
// the settings with it. The settings, the agreement to the terms, the suspension mark and the device's
// language stay. At the next start the account has no record and begins anew.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class World;
}

namespace lobby {

class CResetPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CResetPopup>& schema) {
        schema.Operation("Init", &CResetPopup::Init);
        schema.Operation("Close", &CResetPopup::Close);
    }

    /// The confirmation: erases, hides this popup and the settings, and tells the player to restart.
    void Init();
    /// Hides the popup; nothing is erased.
    void Close();
    /// The erasure. Nothing waits for the database or the cloud.
    void ClearSetting();
};

/// The player's files the reset deletes ("MailInfo.es3" besides, when it exists).
inline constexpr const char* kResetFiles[] = {"Skills.es3",  "Resources.es3",  "Equip.es3",     "GameInfo.es3",
                                              "Achieve.es3", "Attendance.es3", "DailyQuest.es3"};

}  // namespace lobby
