/*
 * Runs a routine at each enable that closes the x and y gap to the player by a fraction per frame
 * and leaves z alone.
 */
#include "core/move_to_player.h"

#include <glm/geometric.hpp>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {

void CMoveToPlayer::Describe(engine::Schema<CMoveToPlayer>& schema) {
    schema.Field("player", &CMoveToPlayer::player);
    schema.Field("speed", &CMoveToPlayer::speed);
}

void CMoveToPlayer::OnEnable() {
    StartRoutine(Glide());
}

engine::Routine CMoveToPlayer::Glide() {
    if (!player) {
        player = GetWorld().FindActive("Player");
    }
    while (player) {
        const glm::vec3 gap = player->Position() - GetObject().Position();
        if (glm::length(glm::vec2(gap)) <= 0.01f) {
            break;
        }
        co_await engine::EndOfFrame{};
        // The player may have gone during the wait, so the handle is tested again.
        if (!player) {
            break;
        }
        // At speed 1, a 0.02 s frame turns a gap of 5 into a step of 0.1.
        const glm::vec3 step = (player->Position() - GetObject().Position()) * GetWorld().GetTime().Delta() * speed;
        GetObject().SetPosition(GetObject().Position() + glm::vec3(step.x, step.y, 0.0f));
    }
}

}  // namespace core
