/*
 * Keeps a navigation agent heading for the pattern manager's common target. SetTarget switches the
 * agent on and starts the Repath loop; StopMove clears the path, switches the agent off and stops
 * the loop. bIsChkStart records that a chase is on. The speed comes from the brain at creation,
 * and fOriginMoveSpeed holds the value that Init goes back to.
 */
#include "enemies/agent_script.h"

#include "enemies/enemy_ai.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

// Often enough to follow a dashing player, seldom enough to cost nothing.
constexpr double kRepathSeconds = 0.1;

}  // namespace

void AgentScript::Describe(engine::Schema<AgentScript>& /*schema*/) {}

void AgentScript::OnCreate() {
    Agent();
    if (const CBaseEnemyAI* brain = GetObject().Get<CBaseEnemyAI>()) {
        fMoveSpeed = brain->fMoveSpeed;
        fOriginMoveSpeed = brain->fMoveSpeed;
    }
    // Agent() above has already filled the handle, so it is empty here only when the object has no
    // NavAgent.
    if (engine::NavAgent* found = agent.Get()) {
        found->SetSpeed(fMoveSpeed);
    }
    if (!target) {
        target = CEnemyPatternManager::Instance(GetWorld()).Target();
    }
}

engine::NavAgent* AgentScript::Agent() {
    if (!agent) {
        agent = GetObject().Get<engine::NavAgent>();
    }
    return agent.Get();
}

void AgentScript::SetSpeed(float speed) {
    fMoveSpeed = speed;
    if (engine::NavAgent* found = Agent()) {
        found->SetSpeed(speed);
    }
}

void AgentScript::SetTarget() {
    target = CEnemyPatternManager::Instance(GetWorld()).Target();
    // While a chase runs only the target is refreshed: a second StartRoutine would leave two loops
    // going and overwrite the first one's id.
    if (bIsChkStart) {
        return;
    }
    if (engine::NavAgent* found = Agent()) {
        found->SetEnabled(true);
    }
    repathRoutine_ = StartRoutine(Repath());
    bIsChkStart = true;
}

void AgentScript::StopMove() {
    target = CEnemyPatternManager::Instance(GetWorld()).Target();
    engine::NavAgent* found = Agent();
    if (found != nullptr && found->Enabled()) {
        found->ResetPath();
        found->SetEnabled(false);
    }
    StopRoutine(repathRoutine_);
    bIsChkStart = false;
}

void AgentScript::Init() {
    offset = glm::vec3(0.0f);
    bIsChkStart = false;
    fMoveSpeed = fOriginMoveSpeed;
    target = CEnemyPatternManager::Instance(GetWorld()).Target();
}

engine::Routine AgentScript::Repath() {
    while (true) {
        // The common target is read afresh each time: the decoy may have come out since the last path.
        engine::Object* at = CEnemyPatternManager::Instance(GetWorld()).Target();
        engine::NavAgent* found = Agent();
        // A round without a target or with the agent off is skipped, but the loop lives on and
        // tries again 0.1 seconds later.
        if (at != nullptr && found != nullptr && found->Enabled()) {
            found->SetDestination(at->Position() + offset);
        }
        co_await engine::Seconds(kRepathSeconds);
    }
}

}  // namespace enemies
