#pragma once
// The blessing shrine of a BUFF room. Touching it draws three different blessings by weight (skipping those
// taken as often as their row allows) and opens the roulette popup, which stops time; the blessing chosen
// changes the player character's numbers for the rest of the run and goes on the run's buff list. A shrine
// that has no three kinds left to offer counts as used, so that its room still clears.
//
// The room object owns the one shrine of the scene and shows it in BUFF rooms; a restored run applies its
// stored blessings through it again.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "run/encounter_buff_table.h"
#include "run/encounter_trigger.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace run {

class CMovement;
class CPlayerHealth;

class CEncounterBuff : public CEncounterTrigger {
public:
    static void Describe(engine::Schema<CEncounterBuff>& schema);

    /// Gives the player character a blessing and marks the shrine used.
    void Apply(int kind);
    /// Reads the table of blessings again.
    void CreateBuffMap();
    const std::vector<EncounterBuffRow>& BuffMap();
    /// The player stepped on it: three blessings to choose from, or, with none left to offer, used.
    void Offer();

    /// Takes a blessing for the player character of a world: the live record, the heal, the speed, the extra
    /// life and the run's list. The plain path the shrine and the run's restore both take.
    static void ApplyTo(engine::World& world, const std::vector<EncounterBuffRow>& rows, int kind);

    engine::Handle<engine::ParticleSystem> aura;
    std::vector<EncounterBuffRow> buffMap;
    /// The three kinds of the last offer.
    std::vector<int> buffSelection;

private:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace run
