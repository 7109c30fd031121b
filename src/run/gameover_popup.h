#pragma once
// The result screen that ends every run: a victory when the last floor's boss room is cleared, a defeat when
// the hero falls for good or the player gives up. It works out how far the run got, keeps the chapter's
// progress and the experience to add in the lobby, unlocks the next chapter after a first clear, pays the
// run's loot (equipment, gold, skill chips, stones) and lists it under a gauge of the progress; once the
// gauge is full a touch goes back to the lobby.
//
// One cached popup under the popup manager; it freezes play while shown. It acts once a run: a second end
// of the same run (a death behind the victory) changes nothing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "run/drop_kind.h"

namespace engine {
class Label;
class UiImage;
struct Sprite;
}  // namespace engine

namespace core {
class CAlphaVariation;
}

namespace run {

class CMapMaker;

/// How far a run got, 0 to 1: all of it for a victory; otherwise the rooms left behind on this floor (the
/// current one does not count) and the floors before, over the run's floors. Single precision.
float ClearRate(bool allClear, int routeCount, int roomPerFloor, int floor, int maxFloor);
/// The chapter progress a run reaches: chapter × 100 + the whole percent of the rate.
int ChapterProgress(int chapter, float rate);
/// The analytics events of the thirds newly reached when progress rises from `old` to `progress`:
/// "Chapter<C>_<third>", in order.
std::vector<std::string> ProgressEvents(int old, int progress);
/// The experience a run stores for the lobby.
int RunExperience(float rate, int chapter);

class CGameoverPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CGameoverPopup>& schema);

    /// The run is over: a victory or not. Acts once a run.
    void Set(bool allClear);
    /// The full-screen touch: back to the lobby once the gauge is full.
    void TouchLobbyReturn();
    /// The close step: the equipment is saved to the cloud, the list put away and the popup hidden.
    void DisAppear() override;
    /// What follows a second after leaving: the loot forgotten and everything pooled given back.
    void ReturnLobby();
    /// The list's items back in their pools, their buttons on again; the list hidden.
    void ShowEnd();
    /// Shows and credits the run's loot, equipment first.
    void ShowDropItemList();
    /// Shows one collected item of equipment.
    void DropItem(const std::pair<int, EDropItem>& item);
    /// Shows and credits one total (gold, chips or a stone kind) under its own name, once.
    void DropAmountItemCheck(engine::Object& list, const std::string& name, EDropItem kind, int stoneKind);
    void ScrollViewActive(bool active);
    bool CanLeave() const;

    engine::Handle<engine::UiImage> fillGauge;
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Object> closeText;
    engine::Handle<engine::Label> progressText;
    engine::Handle<engine::Label> dropRewardText;
    engine::Handle<engine::Label> fillText;
    /// The scroll view of the loot, and the row its items go in.
    engine::Handle<engine::Object> dropScrollView;
    engine::Handle<engine::Object> dropRewardContent;
    /// Said in the list when the run collected nothing.
    engine::Handle<engine::Object> emptyText;
    /// Two side wings (the second mirrored), the banner, the emblem and the gauge's fill.
    std::vector<engine::Handle<engine::UiImage>> changeImageList;
    /// Defeat's four pictures, then victory's.
    std::vector<std::shared_ptr<const engine::Sprite>> spriteList;
    float fFillSpeed = 1.2f;
    float fClearRate = 0.0f;
    engine::Handle<engine::Object> bg;
    int clearMoney = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine FillGauge(bool allClear);
    float Rate(bool allClear) const;
    void StoreProgress(bool allClear, float rate, int chapter);
    void ShowPictures(bool allClear);
    void Localize(engine::Label* label, const std::string& key);

    bool bResultSet = false;
    engine::Handle<CMapMaker> resultRun;
    engine::RoutineId gauge_;
};

}  // namespace run
