#pragma once
// Hit-point bars: one over the player character, one over every enemy that uses a bar, and the fixed boss
// bar in the HUD. A bar has a background, a coloured fill and a grey trail behind it that slides down to
// the new value a moment after a hit, so the lost part stays visible. The bar manager owns the world-space
// canvas the floating bars live on and their pools by template name.

#include <string>

#include "core/singleton.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace run {

class CHPBar : public engine::Component {
public:
    static void Describe(engine::Schema<CHPBar>& schema);

    /// Opacity of the background, fill and trail (and a label), 0 to 255.
    virtual void BarAlphaVariation(float alpha);

    /// The point the bar belongs to: the owner's "BarPoint".
    engine::Handle<engine::Object> imagePoint;
};

class CEnemyHPBar : public CHPBar {
public:
    static void Describe(engine::Schema<CEnemyHPBar>& schema);

    /// The fill, 0 to 1; `disabled` sets it without the trail's slide.
    void SetFillAmount(float amount, bool disabled);
    void Init(bool disabled);
    void SetImageOn();
    void SetImageOff();
};

class CBossHPBar : public CEnemyHPBar {
public:
    static void Describe(engine::Schema<CBossHPBar>& schema);
};

class CPlayerHPBar : public CHPBar {
public:
    static void Describe(engine::Schema<CPlayerHPBar>& schema);

    void SetFillAmount(float amount, bool disabled);
    void Init(bool disabled);
    /// The label shows the hit points.
    void SetText(int hp);
};

class CHPBarManager : public core::CSingleton<CHPBarManager> {
public:
    static constexpr const char* kName = "CHPBarManager";

    /// A bar of that template name ("Prefabs/UI/Bar/" + name) from its pool, under the bar canvas.
    engine::Object* GetBar(const std::string& objectName);
    /// Back into the pool of that name, at scale 1.
    void PushBar(const std::string& objectName, engine::Object& bar);
    /// Every bar shown on the canvas back into its pool: a run has ended.
    void AllPush();
    /// Re-attaches the canvas to this manager and sets it up again; every scene's start calls it.
    void CanvasSetting();
};

}  // namespace run
