#pragma once
// The chapter map: a vertical strip of chapter cards that zooms out of the main window's picture. The
// player drags from chapter to chapter (a flick or a pull of 200 units moves one chapter), sees the chapters
// not yet open greyed out, and taps the one in the middle to choose it; the map then zooms back into the
// main window, which stores the choice. Locked chapters can be looked at but not chosen; cancel keeps the
// main window's chapter.
//
// Card i shows chapter i + 1 and stands 700 units above the one before it. While closed the map is shown at
// 465 / 720 of its size in a viewport of 900, framed by the two frame pieces; opening zooms it to full size
// in 0.5 s.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer.h"

namespace engine {
class Button;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace lobby {

class CChapterImage;
class CMainWindow;

class CChapterSelectPopup : public engine::Component, public engine::DragHandler {
public:
    static void Describe(engine::Schema<CChapterSelectPopup>& schema);

    /// Opens the map on chapter n for the given main window.
    void SetPopup(int currentChapterNum, CMainWindow& window);
    /// Centres chapter n over `duration` seconds; it takes taps once there, when it is open.
    void Move(int chapterNum, float duration);
    /// Takes the chapter in the middle for the main window and closes.
    void SelectChapter();
    /// Goes back to the main window's chapter and closes.
    void Cancel();
    void Opening();
    void Close();

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    engine::Handle<engine::RectTransform> mapBG1;
    engine::Handle<engine::RectTransform> mapBG2;
    engine::Handle<engine::RectTransform> topScroll;
    engine::Handle<engine::RectTransform> bottomScroll;
    engine::Handle<engine::RectTransform> table;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::ScrollView> scrollView;
    int nCurrentChapterNum = 1;
    std::vector<engine::Handle<CChapterImage>> chaptersList;
    engine::Handle<CMainWindow> mainWindow;
    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::RectTransform> map;
    float minDistance = 200.0f;
    engine::Handle<engine::RectTransform> content;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace lobby
