#pragma once
// The chapter map: a vertical strip of chapter cards that zooms out of the main window's picture. The
// player drags from chapter to chapter (a flick or a pull of 200 units moves one chapter), sees the chapters
// not yet open greyed out under a padlock, and taps the one in the middle to choose it; the map then zooms
// back into the main window, which stores the choice. Locked chapters can be looked at but not chosen;
// cancel keeps the main window's chapter. Made once by the popup manager, then shown and hidden.
//
// Card i shows chapter i + 1 and stands 700 units above the one before it. While closed the map is shown at
// 465 / 720 of its size in a viewport of 900, framed by the two frame pieces; opening zooms it to full size
// in 0.5 s. Only the centred card and its two neighbours are drawn. The map's two background tiles,
// children of the strip, leapfrog each other as it moves, so that one picture 1280 high covers any length.
//
// The template holds, from its root: the scroll view (on the root, so that this component hears its drags)
// whose viewport's parent is the zoomed map, the strip under the scroll view's content, and the cards under
// the strip, each with a child "Lock" (the padlock) that is shown while its chapter is locked.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/pointer.h"

namespace engine {
class Button;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace lobby {

class CChapterImage;
class CMainWindow;

/// The chapter a released drag centres: a flick of more than 15 units in the last frame moves one chapter
/// that way (a flick up shows the chapter before), else a pull of the strip beyond `minDistance` does, never
/// past the first or the last of `count` chapters. `dy` is the last frame's movement and `offset` the
/// strip's pull, both in canvas units, positive upwards.
int ChapterAfterDrag(int current, int count, float dy, float offset, float minDistance);

/// Where the map's two background tiles stand in the strip (their anchored y) when the scroll view's content
/// is pulled by `contentY` and the strip stands at `tableY`.
struct MapTiles {
    float first = 0.0f;
    float second = 0.0f;
};
MapTiles MapTilePositions(float contentY, float tableY);
/// Where the main window's two background tiles go when the map closes with its strip at `tableY`, so that
/// the window's background continues the map's.
MapTiles WindowTilePositions(float tableY);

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

    /// Whether the card of a chapter would take a tap now.
    bool TakesTaps(int chapterNum) const;
    /// Whether the card of a chapter is drawn.
    bool IsDrawn(int chapterNum) const;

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
    /// Opening and open take drags and taps; closing takes nothing until the map is hidden.
    enum class State { Hidden, Opening, Open, Closing };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    /// The titles in the current language and the locked look of the chapters not yet open.
    void SetCards();
    CChapterImage* Card(int chapterNum) const;
    void SetTappable(int chapterNum, bool tappable);
    /// The end of a move: the centred chapter takes taps when it is open.
    void Arrived();
    /// Scale of the map and the margin that the viewport loses at top and bottom.
    void ApplyZoom(float scale, float margin);
    void Zoom(float scale, float margin, State during, State after);
    void PlaceTiles();
    bool IsUnlocked(int chapterNum);

    State state = State::Hidden;
    float fZoomScale = 1.0f;
    float fZoomMargin = 0.0f;
    engine::TweenId moving;
    engine::TweenId zooming;
};

}  // namespace lobby
