/*
 * Runs the gold counter as one routine that moves currentNum from startNum toward goalNum once a
 * frame. While it runs, SetNum changes only goalNum, so a second pickup stretches the count
 * instead of starting another. bNowCounting tells the two cases apart and has to be cleared
 * whenever a count ends or is cut short, or no later count would start.
 */
#include "run/gold_view.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"

namespace run {

// From 0 to 100 the step is 3, and a count of 97 or more lands on 100. A goal below the start
// gives a step of 1 and is reached in one call.
int GoldCountStep(int current, int start, int goal) {
    const int step = std::max(1, (goal - start) / 30);
    return current >= goal - step ? goal : current + step;
}

void CGoldView::Describe(engine::Schema<CGoldView>& schema) {
    schema.Field("text", &CGoldView::text);
}

void CGoldView::OnCreate() {
    if (!text) {
        text = GetObject().GetInChildren<engine::Label>(true);
    }
    ShowNow(core::CGameManager::Instance(GetWorld()).GetDropAmount(EDropItem::E_MONEY, 0));
}

void CGoldView::OnEnable() {
    core::CGameManager::Instance(GetWorld()).goldViewer = this;
    bNowCounting = false;
    // A count cut short by hiding the HUD lands where it was going.
    if (currentNum != goalNum) {
        ShowNow(goalNum);
    }
}

void CGoldView::ShowNow(int num) {
    goalNum = num;
    startNum = num;
    currentNum = num;
    Show();
}

void CGoldView::SetNum(int num) {
    goalNum = num;
    if (bNowCounting || !GetObject().ActiveInHierarchy()) {
        if (!GetObject().ActiveInHierarchy()) {
            ShowNow(num);
        }
        return;
    }
    startNum = currentNum;
    bNowCounting = true;
    StartRoutine(Count());
}

engine::Routine CGoldView::Count() {
    while (true) {
        co_await engine::NextFrame{};
        currentNum = GoldCountStep(currentNum, startNum, goalNum);
        Show();
        if (currentNum >= goalNum) {
            currentNum = goalNum;
            Show();
            break;
        }
    }
    bNowCounting = false;
}

void CGoldView::Show() {
    if (engine::Label* label = text.Get()) {
        label->SetText(std::to_string(currentNum));
    }
}

}  // namespace run
