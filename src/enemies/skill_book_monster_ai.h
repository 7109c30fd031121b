#pragma once
// The skill book: a spell book that flaps about the room. Once it has seen the hero it wanders, turning to a
// new free direction every time its delay runs out, and never chases or attacks; it moves by its own body and
// has no navigation agent. Killing it opens the skill offer. Alive, it keeps the room from clearing like any
// other enemy. Its art faces right.

#include <glm/vec3.hpp>

#include "enemies/marks_ai.h"

namespace enemies {

class CSkillBookMonsterAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<CSkillBookMonsterAI>& schema);

    void Init() override;
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    void SetStun(bool isStun) override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void ChkFlip() override;
    bool OpensSkillOfferOnDeath() const override { return true; }

    /// Where the drawing sits on the book; taken from the drawing the first time when left at zero, and the
    /// drawing is put back there every frame it wanders.
    glm::vec3 spriteLocalPoint{0.0f};

protected:
    void DisableInit() override;
    void Step() override;
    void RandomMove() override;
};

}  // namespace enemies
