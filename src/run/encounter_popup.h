#pragma once
// The shrine's roulette: three cards spin through the blessings, slow down and stop on the three the
// shrine drew; only then can one be taken. Play stands still while it is up (the roulette runs on real
// time), and taking a card blesses the player character and closes it. Made once by the popup manager.

#include <vector>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "run/encounter_buff_table.h"

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

namespace run {

class CEncounterBuff;

/// One card of the roulette: the blessing's icon, name and what it does.
class CEncounterBuffIcon : public engine::Component {
public:
    static void Describe(engine::Schema<CEncounterBuffIcon>& schema);

    /// Shows a blessing's row in the current language.
    void Show(const EncounterBuffRow& row);

    engine::Handle<engine::Button> btn;
    engine::Handle<engine::UiImage> image;
    engine::Handle<engine::Label> nameText;
    engine::Handle<engine::Label> description;
    /// The kind it shows, -1 before the first.
    int shownKind = -1;
};

class CEncounterPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CEncounterPopup>& schema);

    /// Starts the roulette over the whole table, to stop on `kinds` (three, in card order).
    void Set(const std::vector<EncounterBuffRow>& rows, const std::vector<int>& kinds, CEncounterBuff& shrine);
    /// A card taken: its blessing is given and the popup closes.
    void ButtonClick(int icon);
    void DisAppear() override;

    engine::Handle<engine::Label> noticeText;
    std::vector<engine::Handle<CEncounterBuffIcon>> items;
    engine::Handle<CEncounterBuff> trigger;
    std::vector<int> targetIdx;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Roulette();
    void SetCardsPressable(bool pressable);
    /// A row for a spinning card other than the one it shows.
    const EncounterBuffRow& OtherRow(const CEncounterBuffIcon& card);

    std::vector<EncounterBuffRow> rows_;
    engine::RoutineId roulette_;
};

}  // namespace run
