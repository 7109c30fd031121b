#include "lobby/chapter_select_popup.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "lobby/main_window.h"

namespace lobby {
namespace {
constexpr float kCardSpacing = 700.0f;
}  // namespace

void CChapterSelectPopup::Describe(engine::Schema<CChapterSelectPopup>& schema) {
    schema.Field("mapBG1", &CChapterSelectPopup::mapBG1);
    schema.Field("mapBG2", &CChapterSelectPopup::mapBG2);
    schema.Field("topScroll", &CChapterSelectPopup::topScroll);
    schema.Field("bottomScroll", &CChapterSelectPopup::bottomScroll);
    schema.Field("table", &CChapterSelectPopup::table);
    schema.Field("cancelButton", &CChapterSelectPopup::cancelButton);
    schema.Field("scrollView", &CChapterSelectPopup::scrollView);
    schema.Field("minDistance", &CChapterSelectPopup::minDistance);
    schema.Operation("SelectChapter", &CChapterSelectPopup::SelectChapter);
    schema.Operation("Cancel", &CChapterSelectPopup::Cancel);
}

void CChapterSelectPopup::OnCreate() {}

void CChapterSelectPopup::OnEnable() {}

void CChapterSelectPopup::OnFrame() {}

void CChapterSelectPopup::SetPopup(int currentChapterNum, CMainWindow& window) {
    mainWindow = &window;
    Move(currentChapterNum, 0.0f);
    Opening();
}

void CChapterSelectPopup::Move(int chapterNum, float /*duration*/) {
    nCurrentChapterNum = chapterNum;
    if (table) {
        table->SetAnchoredPosition({0.0f, (1.0f - static_cast<float>(chapterNum)) * kCardSpacing});
    }
}

void CChapterSelectPopup::SelectChapter() {
    if (CMainWindow* window = mainWindow.Get()) {
        window->currentChapterNum = nCurrentChapterNum;
        if (CChapterImage* image = window->chapterImage.Get()) {
            image->Set(nCurrentChapterNum);
        }
        window->SaveCurrentChapterNum();
        window->SetProcessivityBar();
    }
    Close();
}

void CChapterSelectPopup::Cancel() {
    if (CMainWindow* window = mainWindow.Get()) {
        Move(window->currentChapterNum, 0.0f);
    }
    SelectChapter();
}

void CChapterSelectPopup::Opening() {
    if (cancelButton) {
        cancelButton->GetObject().SetActive(true);
    }
}

void CChapterSelectPopup::Close() {
    GetObject().SetActive(false);
}

void CChapterSelectPopup::OnBeginDrag(engine::PointerEvent& /*event*/) {}

void CChapterSelectPopup::OnEndDrag(engine::PointerEvent& /*event*/) {}

}  // namespace lobby
