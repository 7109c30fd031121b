#pragma once
// What the player has just received, for every feature that grants rewards: one icon and amount per reward,
// popping in one after another; a tap completes the pop-in, the next closes the popup and runs the action
// the caller gave. The caller grants; this popup only shows.
//
// A reward is a pair of texts (key, amount): the key picks the icon ("RFStone3", "UPGRADESTONE5", "Equip"
// with a packed item as the amount, "CRYSTAL", "GOLD", ...). One cached popup under the popup manager; its
// items come from the game manager's pool "AttendanceAmountItem".

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Label;
class UiImage;
struct Sprite;
}  // namespace engine

namespace lobby {

using RewardPair = std::pair<std::string, std::string>;

/// The icon path of a reward key; empty for a key with no icon of its own (stones and equipment excepted,
/// which the popup draws from their own sheets).
std::string RewardSpritePath(const std::string& key);
/// The reinforce-stone kind a key names ("RFStone4", "UPGRADESTONE4"), or 0.
int RewardStoneKind(const std::string& key);

class CAttendanceResultPopup : public engine::Component {
public:
    static constexpr const char* kItemPool = "AttendanceAmountItem";
    static constexpr const char* kItemTemplate = "Prefabs/UI/AttendanceAmountItem";

    static void Describe(engine::Schema<CAttendanceResultPopup>& schema);

    /// Shows the rewards under the title "GET" and keeps the action to run once it is dismissed.
    void Init(const std::vector<RewardPair>& spriteAmountList, std::function<void()> act);
    /// Shows one reward under a localised title; the action is left as it is.
    void Init(const RewardPair& obj, const std::string& text);
    void ShowRewardItem(const std::vector<RewardPair>& spriteAmountList);
    void ShowRewardItem(const RewardPair& tup, const std::string& titleKey);
    static std::string GetSpritePath(const std::string& key) { return RewardSpritePath(key); }
    /// The tap: completes the pop-in, or closes the popup.
    void DisAppear();
    bool PoppingIn() const { return bIsFirstTouch; }

    engine::Handle<engine::Object> content;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Object> tapTitle;
    std::shared_ptr<const engine::Sprite> baseBGImage;
    std::function<void()> action;
    bool bIsFirstTouch = true;
    int tweenCount = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Object* MakeItem(const RewardPair& reward, double delay, bool sound, int count);
    void SetTitle(const std::string& key);
    void SetContentWidth(float width);
    /// Once every reward is in, the pulsing "touch to close" shows.
    void ShowTapPrompt();
};

}  // namespace lobby
