#pragma once
// The four timed conditions a skill can put on an enemy: burn (damage at intervals), slow (slower movement
// and animation under a trail of particles), stun (the enemy's stun state with stars over its head) and bind
// (held in place). Each is a component of its own kind on the enemy's object, added the first time a skill
// applies it (ApplyStatusEffect) and kept for the enemy's whole life across pool reuse: enabled while the
// condition runs, disabled when idle. A condition never stacks: applying it again restarts its timer.
// Enemies marked immune (bosses, mid-bosses) ignore all four.
//
// The timers count scaled time once a frame, so every condition freezes while play is paused. Hiding the
// enemy (death, return to its pool) ends every condition at once and gives back what it took from the
// effect pool, so the enemy's next life starts free.

#include <string>

#include "enemies/enemy_ai.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace skills {

class CStatusEffect : public engine::Component {
public:
    static void Describe(engine::Schema<CStatusEffect>& schema);

    /// Idle: disabled, both times and the grade 0, the routine stopped.
    virtual void DisableInit();
    /// Forms of the application; each kind answers to its own and the others do nothing. Burn: time,
    /// damage per tick, grade, seconds between ticks.
    virtual void StatusEffectOn(float statusTime, float amount, int grade, enemies::CBaseEnemyAI& ai);
    virtual void StatusEffectOn(float statusTime, float amount, int grade, float interval, enemies::CBaseEnemyAI& ai);
    /// Stun and bind.
    virtual void StatusEffectOn(float statusTime, int grade, enemies::CBaseEnemyAI& ai);
    virtual void StatusEffectOn(float statusTime, int grade, enemies::CBaseEnemyAI& ai,
                                const std::string& particleName);
    /// Slow: time, speed factor, grade, and the name of the particle effect that trails the enemy.
    virtual void StatusEffectOn(float statusTime, float amount, int grade, enemies::CBaseEnemyAI& ai,
                                const std::string& particleName);

    /// Running: the component is enabled.
    bool IsRunning() const { return Enabled(); }

    float fCurrentStatusEffectTime = 0;
    float fOriginStatusEffectTime = 0;
    int nCurrentGrade = 0;
    bool IsBind = false;
    bool IsStun = false;
    engine::Handle<enemies::CBaseEnemyAI> enemyAI;

protected:
    void OnDisable() override;
    /// The common rule of every application: false when the enemy is immune, or (when `needsActive`) its
    /// object is hidden, or a running condition has a higher grade than this one. Otherwise stores the
    /// times, grade and brain and reports whether the condition was idle (`started`).
    bool Accept(float statusTime, int grade, enemies::CBaseEnemyAI& ai, bool needsActive, bool& started);
    /// Enables the component and starts its routine.
    void Begin(engine::Routine routine);
    /// The routine's own ending: forgets its id so that DisableInit does not stop the routine it runs in.
    void EndFromRoutine();
    /// Takes the named effect from the effect pool when none is held.
    void TakeMark(engine::Handle<engine::Object>& mark, const char* name);
    /// Gives a held effect back to the pool of that name.
    void GiveBackMark(engine::Handle<engine::Object>& mark, const char* name);

    engine::RoutineId routine;
};

class CBurnStatusEffect : public CStatusEffect {
public:
    static void Describe(engine::Schema<CBurnStatusEffect>& schema);
    /// The flames that lick round a burning enemy.
    static constexpr const char* kFlameEffect = "FX_BurnEffect";

    void DisableInit() override;
    using CStatusEffect::StatusEffectOn;
    void StatusEffectOn(float statusTime, float amount, int grade, float interval, enemies::CBaseEnemyAI& ai) override;

    float fBurnAmount = 0;
    float fBurnDamagedInterval = 0;
    engine::Handle<engine::Object> flameObject;

protected:
    void OnFrame() override;

private:
    engine::Routine Burn();
};

class CSlowStatusEffect : public CStatusEffect {
public:
    static void Describe(engine::Schema<CSlowStatusEffect>& schema);
    /// How far below the enemy its trail of particles runs.
    static constexpr float kParticleDrop = 0.5f;

    void DisableInit() override;
    using CStatusEffect::StatusEffectOn;
    void StatusEffectOn(float statusTime, float amount, int grade, enemies::CBaseEnemyAI& ai,
                        const std::string& particleName) override;

    float fSlowAmount = 0;
    /// The trail, taken from the effect pool.
    engine::Handle<engine::Object> particleEffect;
    /// The enemy's animation speed when the slow began.
    float fOriginAnimationSpeed = 1;

protected:
    void OnDisable() override;
    void OnFrame() override;

private:
    /// Keeps the held trail when it is the named one; otherwise stops it and takes the named one.
    void TakeParticle(const std::string& particleName);
    void RestartParticle();
    void SetAnimationSpeed(float speed);
    float AnimationSpeed();
    engine::Routine Slow();
};

class CStunStatusEffect : public CStatusEffect {
public:
    static void Describe(engine::Schema<CStunStatusEffect>& schema);
    static constexpr const char* kSpinEffect = "FX_StunSpinEffect";
    /// The stars whirl this far below the HP bar's anchor, just over the head.
    static constexpr float kSpinDrop = 0.3f;

    CStunStatusEffect() { IsStun = true; }
    void DisableInit() override;
    using CStatusEffect::StatusEffectOn;
    void StatusEffectOn(float statusTime, int grade, enemies::CBaseEnemyAI& ai) override;

    engine::Handle<engine::Object> stunObject;

private:
    engine::Routine Stun();
};

class CBindStatusEffect : public CStatusEffect {
public:
    static void Describe(engine::Schema<CBindStatusEffect>& schema);

    /// The ring of roots that holds a bound enemy by its feet.
    static constexpr const char* kHoldEffect = "FX_BindEffect";

    CBindStatusEffect() { IsBind = true; }
    void DisableInit() override;
    using CStatusEffect::StatusEffectOn;
    void StatusEffectOn(float statusTime, int grade, enemies::CBaseEnemyAI& ai) override;

    engine::Handle<engine::Object> holdObject;

protected:
    void OnFrame() override;

private:
    engine::Routine Bind();
};

/// The component of kind T on the enemy's object, added (idle) the first time a skill asks for it.
template <class T>
T& StatusEffectOf(enemies::CBaseEnemyAI& ai) {
    if (T* held = ai.GetObject().Get<T>()) {
        return *held;
    }
    T& added = ai.GetObject().Add<T>();
    if (added.Enabled()) {
        added.SetEnabled(false);
    }
    return added;
}

}  // namespace skills
