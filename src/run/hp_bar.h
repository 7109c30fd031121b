#pragma once
// Hit-point bars: one over the player character, one over every enemy that uses a bar, and the fixed boss
// bar in the HUD. A bar has a background ("BG"), a coloured fill ("Bar") and a grey trail ("GrayBar")
// behind it that slides down to the new value a moment after a hit, so the lost part stays visible. A fast
// series of hits holds the trail until the last of them; a heal pulls it up at once.
//
// The bar manager owns the world-space canvas "HPBarCanvas" that the enemies' bars live on, and their pools
// by template name ("Prefabs/UI/Bar/" + name). The player's bar and the boss bar belong to the chapter
// scene and its HUD.

#include <string>
#include <string_view>

#include "core/object_pool.h"
#include "core/resource_manager.h"
#include "core/singleton.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace run {

class CHPBar : public engine::Component {
public:
    static void Describe(engine::Schema<CHPBar>& schema);

    /// Opacity of the background, fill and trail (and a label), 0 to 255; their colours stay.
    virtual void BarAlphaVariation(float alpha);

    /// What the fill and the trail show, 0 to 1 (1 for a bar without the image).
    float FillAmount() const;
    float GrayFillAmount() const;
    bool IsTrailRunning() const { return bIsSetGrayBar; }

    engine::Handle<engine::UiImage> barBG;
    engine::Handle<engine::UiImage> bar;
    engine::Handle<engine::UiImage> barGray;
    /// The point the bar belongs to: the owner's "BarPoint".
    engine::Handle<engine::Object> imagePoint;
    engine::Handle<engine::Object> tr;

    /// Seconds the trail waits after the last change before it slides; 1 when the template gives none.
    float fGrayBarTime = 1;
    float fCurrentGrayBarTime = 0;
    /// The trail's speed in fill per second; 1 when the template gives none.
    float fBarMoveSpeed = 1;
    bool bIsSetGrayBar = false;
    /// The hit points as a number, on bars that show them.
    engine::Handle<engine::Label> hpText;

protected:
    void OnCreate() override;
    /// The fill at once; the trail follows after its delay unless `disabled` (enable, heals, resets).
    void SetFill(float amount, bool disabled);
    /// Full fill and trail, no trail running, full opacity.
    void ResetBar();
    void ShowImages(bool on);

private:
    engine::Routine GrayBarRoutine();
    engine::RoutineId trailRoutine;
};

/// An enemy's bar on the bar canvas: it follows its owner's bar point every physics step, and stays hidden
/// until its owner has given it one.
class CEnemyHPBar : public CHPBar {
public:
    static void Describe(engine::Schema<CEnemyHPBar>& schema);

    /// The fill, 0 to 1; `disabled` sets it without the trail's slide.
    void SetFillAmount(float amount, bool disabled);
    void Init(bool disabled);
    void SetImageOn();
    void SetImageOff();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
};

/// The boss's bar stays where the HUD puts it.
class CBossHPBar : public CEnemyHPBar {
public:
    static void Describe(engine::Schema<CBossHPBar>& schema);

private:
    void OnPhysicsStep() override {}
};

/// The hero's bar, with the hit points as a number. It is a scene object found by its name, "PlayerHPBar",
/// laid out by the scene over the player character; no code moves it.
class CPlayerHPBar : public CHPBar {
public:
    static void Describe(engine::Schema<CPlayerHPBar>& schema);

    void SetFillAmount(float amount, bool disabled);
    void Init(bool disabled);
    /// The label shows the hit points.
    void SetText(int hp);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void FindPlayerPoint();
};

class CHPBarManager : public core::CSingleton<CHPBarManager> {
public:
    static constexpr const char* kName = "CHPBarManager";
    static constexpr const char* kBarFolder = "Prefabs/UI/Bar/";

    /// A bar of that template name ("Prefabs/UI/Bar/" + name) from its pool, under the bar canvas; nullptr
    /// (and an error naming the path) when there is no such template.
    engine::Object* GetBar(const std::string& objectName);
    /// Back into the pool of that name, at scale 1.
    void PushBar(const std::string& objectName, engine::Object& bar);
    /// Every bar shown on the canvas back into its pool: a run has ended.
    void AllPush();
    /// Re-attaches the canvas to this manager and sets it up again; every scene's start calls it.
    void CanvasSetting();

    engine::Object* Canvas() const { return canvas.Get(); }

    struct PoolEntry {
        std::string path;
        core::CObjectPool pool;
    };
    core::TextMap<PoolEntry> hpBarObjectDict;

private:
    void OnCreate() override;
    PoolEntry& Entry(std::string_view objectName);

    engine::Handle<engine::Object> canvas;
};

}  // namespace run
