/*
 * Shows the chapters as a vertical strip of cards that grows out of the main window's picture and
 * shrinks back into it. SetPopup places the strip on a chapter and starts the zoom; a drag ends in
 * ChapterAfterDrag and Move, which bring one card to the centre. SelectChapter writes the choice
 * into the main window and zooms back, after which the popup switches itself off. The state ties
 * these together: while it is Closing, drags, choices and cancelling are ignored. The two
 * background tiles are placed anew from the strip's position as it moves, so that they seem
 * endless.
 */
#include "lobby/chapter_select_popup.h"

#include <cmath>
#include <cstdlib>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/main_window.h"

namespace lobby {
namespace {

constexpr float kCardSpacing = 700.0f;
/// A card's centre above the strip's foot: the first card sits in the middle of a full-height viewport.
constexpr float kCardBase = 640.0f;
constexpr float kScreenHeight = 1280.0f;
constexpr float kHalfScreen = kScreenHeight * 0.5f;
constexpr float kTileHeight = 1280.0f;
/// The closed map: 465 units wide on the reference screen, 190 units of the viewport cut at top and bottom.
constexpr float kClosedScale = 465.0f / 720.0f;
constexpr float kClosedMargin = 190.0f;
/// The main window's first tile is kept from standing lower than this, so that it stays under the screen.
constexpr float kLowestWindowTile = -630.0f;
constexpr float kZoomSeconds = 0.5f;
constexpr float kMoveSeconds = 0.4f;
constexpr float kFlick = 15.0f;
constexpr float kOpenVolume = 1.5f;
constexpr const char* kLockChild = "Lock";
constexpr const char* kMaskFloat = "_Mask";

}  // namespace

// The last movement decides before the distance does. At chapter 2 of 5, a dy of 20 gives chapter
// 1; a dy of 3 with an offset of -200 and a minDistance of 100 gives chapter 3. A flick past
// either end falls through to the distance rules. The result differs from the current chapter by
// one at most and does not step past the first or last.
int ChapterAfterDrag(int current, int count, float dy, float offset, float minDistance) {
    if (dy > kFlick && current > 1) {
        return current - 1;
    }
    if (dy < -kFlick && current < count) {
        return current + 1;
    }
    if (offset < -minDistance && current < count) {
        return current + 1;
    }
    if (offset > minDistance && current > 1) {
        return current - 1;
    }
    return current;
}

MapTiles MapTilePositions(float contentY, float tableY) {
    // t counts the half screens the strip has travelled; every four of them each tile steps on by two
    // tiles, the second one two half screens after the first, so that they take turns ahead of the view.
    const float t = (contentY + tableY) / -kHalfScreen;
    // The cast comes before the division, so whole numbers are divided and the rest is dropped. At
    // a tableY of -700, t is about 1.09: first is 4 / 4 = 1 and second 2 / 4 = 0, which puts the
    // tiles at 2560 and 1280. At 0 they stand at 0 and 1280.
    const int first = static_cast<int>(t + 3.0f) / 4;
    const int second = static_cast<int>(t + 1.0f) / 4;
    return {static_cast<float>(first) * 2.0f * kTileHeight,
            static_cast<float>(second) * 2.0f * kTileHeight + kTileHeight};
}

MapTiles WindowTilePositions(float tableY) {
    // std::fmod keeps the sign of tableY. For chapter 2, at -700, a is -890, which is too low, so
    // b moves up two tiles to 1670 and the pair is 1670 and 390. For chapter 1, at 0, the pair is
    // -190 and 1090.
    const float a = std::fmod(tableY, kTileHeight) - kClosedMargin;
    float b = a;
    while (b < kLowestWindowTile) {
        b += 2.0f * kTileHeight;
    }
    return {b, a + kTileHeight};
}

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

// Finds the parts of the scroll view, collects the cards and places them. This has to come before
// a showing, because SetCards and Move work on chaptersList.
void CChapterSelectPopup::OnCreate() {
    if (engine::ScrollView* scroll = scrollView.Get()) {
        content = scroll->Content();
        viewport = scroll->Viewport();
    }
    if (engine::RectTransform* view = viewport.Get()) {
        if (engine::Object* parent = view->GetObject().Parent()) {
            map = parent->Get<engine::RectTransform>();
        }
    }
    // Logs and goes on: the methods that use these handles check them first, so a missing part
    // costs its own effect but does not stop the popup.
    if (!content || !viewport || !map || !table) {
        engine::log::Error(
            "The chapter map {} lacks its scroll view's content, its viewport, the map above the "
            "viewport or the strip of cards",
            GetObject().Name());
    }
    std::vector<CChapterImage*> cards;
    if (engine::RectTransform* strip = content.Get()) {
        // The position in this list becomes the chapter number, so the order of the cards under
        // the content matters: the first one is chapter 1.
        strip->GetObject().GetAllInChildren(cards, true);
    }
    chaptersList.clear();
    for (CChapterImage* card : cards) {
        chaptersList.emplace_back(card);
    }
    ApplyZoom(kClosedScale, kClosedMargin);
    for (std::size_t i = 0; i < chaptersList.size(); ++i) {
        CChapterImage& card = *chaptersList[i];
        const int chapter = static_cast<int>(i) + 1;
        card.Set(chapter);
        card.chapterSelectPopup = this;
        if (auto* rect = card.GetObject().Get<engine::RectTransform>()) {
            // Chapter 3 stands at 2 * 700 + 640 = 2040. Move relies on this spacing to bring a
            // card to the centre.
            rect->SetAnchoredPosition({0.0f, static_cast<float>(i) * kCardSpacing + kCardBase});
        }
    }
    if (engine::Button* cancel = cancelButton.Get()) {
        // Stays hidden until the opening zoom is done; Zoom switches it on.
        cancel->GetObject().SetActive(false);
    }
}

void CChapterSelectPopup::OnEnable() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_POPUP_OPEN_02, kOpenVolume);
    // Each showing starts closed, as the main window's picture it grows out of.
    state = State::Hidden;
    ApplyZoom(kClosedScale, kClosedMargin);
    if (engine::Button* cancel = cancelButton.Get()) {
        cancel->GetObject().SetActive(false);
    }
    SetCards();
    PlaceTiles();
}

// Stops both tweens, so that a move or zoom cut short does not go on working on a hidden popup or
// carry over into the next showing.
void CChapterSelectPopup::OnDisable() {
    engine::Tween::Kill(moving);
    engine::Tween::Kill(zooming);
    state = State::Hidden;
}

// A drag moves the content without a tween of this class, so the tiles are also placed by frame
// and not just from Move.
void CChapterSelectPopup::OnFrame() {
    PlaceTiles();
}

void CChapterSelectPopup::SetCards() {
    for (std::size_t i = 0; i < chaptersList.size(); ++i) {
        CChapterImage* card = chaptersList[i].Get();
        if (card == nullptr) {
            continue;
        }
        const int chapter = static_cast<int>(i) + 1;
        // Again at every showing: the language may have changed and a chapter may have opened since. Set
        // shows the chapter's own picture; a locked one shows its grey picture instead.
        card->Set(chapter);
        const bool unlocked = IsUnlocked(chapter);
        if (!unlocked) {
            // Has to follow Set, which would put the coloured picture back.
            card->SetGray();
        }
        if (engine::UiImage* picture = card->chapterImage.Get()) {
            // The colour comes back once the chapter opens; the grey stays off the open ones.
            picture->SetFloat(kMaskFloat, unlocked ? 1.0f : 0.0f);
        }
        if (engine::Object* lock = card->GetObject().Find(kLockChild)) {
            lock->SetActive(!unlocked);
        }
        // No card takes taps yet; SetPopup and Arrived give that to the centred one.
        SetTappable(chapter, false);
    }
}

// One chapter beyond the last cleared one is open: with 2 cleared, chapters 1 to 3 are.
bool CChapterSelectPopup::IsUnlocked(int chapterNum) {
    return chapterNum <= core::CGameManager::Instance(GetWorld()).GetClearChapter() + 1;
}

// Turns the chapter number, which starts at 1, into a list index. Numbers outside the list give
// null, as does a card that is gone, so callers have to check.
CChapterImage* CChapterSelectPopup::Card(int chapterNum) const {
    if (chapterNum < 1 || chapterNum > static_cast<int>(chaptersList.size())) {
        return nullptr;
    }
    return chaptersList[static_cast<std::size_t>(chapterNum - 1)].Get();
}

void CChapterSelectPopup::SetTappable(int chapterNum, bool tappable) {
    if (CChapterImage* card = Card(chapterNum)) {
        if (auto* button = card->GetObject().Get<engine::Button>()) {
            button->SetEnabled(tappable);
        }
    }
}

// True when a tap would reach the card: it is active together with its parents, and its button is
// both enabled and interactable.
bool CChapterSelectPopup::TakesTaps(int chapterNum) const {
    const CChapterImage* card = Card(chapterNum);
    if (card == nullptr || !card->GetObject().ActiveInHierarchy()) {
        return false;
    }
    const auto* button = card->GetObject().Get<engine::Button>();
    return button != nullptr && button->Enabled() && button->IsInteractable();
}

bool CChapterSelectPopup::IsDrawn(int chapterNum) const {
    const CChapterImage* card = Card(chapterNum);
    // Asks for the card's own switch, not its parents', so the answer can be true while the popup
    // itself is hidden.
    return card != nullptr && card->GetObject().ActiveSelf();
}

// Call it once the popup is enabled: OnEnable resets the state and takes the taps from the cards,
// which would undo what is set here. The strip is placed without a tween, so the zoom opens on the
// right chapter.
void CChapterSelectPopup::SetPopup(int currentChapterNum, CMainWindow& window) {
    mainWindow = &window;
    nCurrentChapterNum = currentChapterNum;
    for (int chapter = 1; chapter <= static_cast<int>(chaptersList.size()); ++chapter) {
        SetTappable(chapter, chapter == currentChapterNum);
    }
    Move(currentChapterNum, 0.0f);
    Opening();
}

void CChapterSelectPopup::Move(int chapterNum, float duration) {
    // The old card has to lose its taps before the number changes, since afterwards nothing here
    // points to it.
    SetTappable(nCurrentChapterNum, false);
    nCurrentChapterNum = chapterNum;
    for (int chapter = 1; chapter <= static_cast<int>(chaptersList.size()); ++chapter) {
        if (CChapterImage* card = Card(chapter)) {
            // Only the centred card and the two that show at the edges are drawn.
            card->GetObject().SetActive(std::abs(chapter - chapterNum) <= 1);
        }
    }
    // An earlier move still under way would pull the strip towards its own target.
    engine::Tween::Kill(moving);
    engine::RectTransform* strip = table.Get();
    if (strip == nullptr) {
        return;
    }
    // Moves the strip down by one spacing per chapter. Chapter 3 gives -1400, and its card at 2040
    // then lies at 640, the middle of the screen.
    const glm::vec2 to{0.0f, (1.0f - static_cast<float>(chapterNum)) * kCardSpacing};
    if (duration <= 0.0f) {
        strip->SetAnchoredPosition(to);
        PlaceTiles();
        Arrived();
        return;
    }
    // The card becomes tappable when the tween completes, not while it is still sliding. Unscaled
    // time keeps the strip moving while the game is paused.
    moving = engine::UiTween::Anchor(*strip, to, duration)
                 .Unscaled()
                 .Owner(*this)
                 .OnUpdate([this] { PlaceTiles(); })
                 .OnComplete([this] { Arrived(); });
}

// A locked chapter can be looked at in the centre but not chosen. The state check keeps a move
// that ends during the closing zoom from making the card tappable again.
void CChapterSelectPopup::Arrived() {
    if (state != State::Closing && IsUnlocked(nCurrentChapterNum)) {
        SetTappable(nCurrentChapterNum, true);
    }
}

// Scale and margin change together. Closed, with a margin of 190, the viewport is 1280 - 380 = 900
// high and the two scroll ends sit at 450 and -450; open, with a margin of 0, it is 1280 high and
// they sit at 640 and -640. The values are stored so that the next zoom can start from them.
void CChapterSelectPopup::ApplyZoom(float scale, float margin) {
    fZoomScale = scale;
    fZoomMargin = margin;
    if (engine::RectTransform* zoomed = map.Get()) {
        zoomed->GetObject().SetLocalScale({scale, scale, 1.0f});
    }
    if (engine::RectTransform* view = viewport.Get()) {
        view->SetSizeDelta({view->SizeDelta().x, kScreenHeight - 2.0f * margin});
    }
    const float edge = kHalfScreen - margin;
    if (engine::RectTransform* top = topScroll.Get()) {
        top->SetAnchoredPosition({top->AnchoredPosition().x, edge});
    }
    if (engine::RectTransform* bottom = bottomScroll.Get()) {
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, -edge});
    }
}

// Starts from the zoom reached so far, so a choice made during the opening shrinks from there
// without a jump. The first state holds while the tween runs, the second from its end. Ending in
// Open shows the cancel button; another end state closes the popup.
void CChapterSelectPopup::Zoom(float scale, float margin, State during, State after) {
    // The earlier zoom must go first, or its completion could still set its own end state, such as
    // Open during a closing.
    engine::Tween::Kill(zooming);
    state = during;
    zooming = engine::Tween::Value<glm::vec2>(*this, {fZoomScale, fZoomMargin}, {scale, margin}, kZoomSeconds,
                                              [this](glm::vec2 zoom) { ApplyZoom(zoom.x, zoom.y); })
                  .Unscaled()
                  .OnComplete([this, after] {
                      state = after;
                      if (after == State::Open) {
                          if (engine::Button* cancel = cancelButton.Get()) {
                              cancel->GetObject().SetActive(true);
                          }
                      } else {
                          Close();
                      }
                  });
}

void CChapterSelectPopup::Opening() {
    // Sets the starting size at once, since Zoom begins at the stored values.
    ApplyZoom(kClosedScale, kClosedMargin);
    Zoom(1.0f, 0.0f, State::Opening, State::Open);
}

void CChapterSelectPopup::Close() {
    GetObject().SetActive(false);
}

// Takes over the centred chapter. The main window gets its number, picture, progress bar and tiles
// before the zoom starts, so that the picture already matches when the map has shrunk onto it.
void CChapterSelectPopup::SelectChapter() {
    if (state == State::Closing) {
        return;  // One choice a showing: a second tap while it zooms in changes nothing.
    }
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE, 1.0f);
    if (engine::Button* cancel = cancelButton.Get()) {
        cancel->GetObject().SetActive(false);
    }
    SetTappable(nCurrentChapterNum, false);
    if (CMainWindow* window = mainWindow.Get()) {
        window->currentChapterNum = nCurrentChapterNum;
        if (CChapterImage* image = window->chapterImage.Get()) {
            image->Set(nCurrentChapterNum);
        }
        // Comes after the window's chapter number is set, so that the new choice is the one kept.
        window->SaveCurrentChapterNum();
        window->SetProcessivityBar();
        // Worked out from where the strip stands, so that the window's background lines up with
        // the closed map.
        const MapTiles tiles = WindowTilePositions(table ? table->AnchoredPosition().y : 0.0f);
        if (engine::RectTransform* first = window->chapterBG1.Get()) {
            first->SetAnchoredPosition({0.0f, tiles.first});
        }
        if (engine::RectTransform* second = window->chapterBG2.Get()) {
            second->SetAnchoredPosition({0.0f, tiles.second});
        }
    }
    // The state turns to Closing within this call, and from then on the checks at the top of the
    // input methods hold.
    Zoom(kClosedScale, kClosedMargin, State::Closing, State::Hidden);
}

// Goes back to the chapter the window still holds and then closes by the same path as a choice, so
// the window ends up with the chapter it had.
void CChapterSelectPopup::Cancel() {
    if (state == State::Closing) {
        return;
    }
    if (CMainWindow* window = mainWindow.Get()) {
        Move(window->currentChapterNum, 0.0f);
    }
    SelectChapter();
}

void CChapterSelectPopup::OnBeginDrag(engine::PointerEvent& /*event*/) {
    if (state == State::Closing) {
        return;
    }
    // Keeps the release of a drag from counting as a tap on the card. Arrived gives the taps back
    // once the strip has settled.
    SetTappable(nCurrentChapterNum, false);
    // The finger takes over from a move still running, which would otherwise work against the
    // drag.
    engine::Tween::Kill(moving);
    if (engine::RectTransform* strip = table.Get()) {
        engine::Tween::KillAll(*strip);
    }
}

void CChapterSelectPopup::OnEndDrag(engine::PointerEvent& event) {
    if (state == State::Closing) {
        return;
    }
    // The pointer's movement comes in window pixels; the rules are in canvas units.
    const float pixelsPerUnit =
        event.canvas != nullptr && event.canvas->ScaleFactor() > 0.0f ? event.canvas->ScaleFactor() : 1.0f;
    // With a scale factor of 1.5, a movement of 30 pixels is 20 units and counts as a flick, whose
    // limit is 15. Without a canvas or a positive factor, pixels are taken as units.
    const float dy = event.delta.y / pixelsPerUnit;
    const float offset = content ? content->AnchoredPosition().y : 0.0f;
    const int count = static_cast<int>(chaptersList.size());
    // Called even when the chapter stays the same, because the strip has to slide back to its card
    // and the card has to become tappable again.
    Move(ChapterAfterDrag(nCurrentChapterNum, count, dy, offset, minDistance), kMoveSeconds);
}

// Changes the height of the tiles and keeps their sideways position. Content and strip both count,
// since a drag shifts the one and Move the other.
void CChapterSelectPopup::PlaceTiles() {
    const float contentY = content ? content->AnchoredPosition().y : 0.0f;
    const float tableY = table ? table->AnchoredPosition().y : 0.0f;
    const MapTiles tiles = MapTilePositions(contentY, tableY);
    if (engine::RectTransform* first = mapBG1.Get()) {
        first->SetAnchoredPosition({first->AnchoredPosition().x, tiles.first});
    }
    if (engine::RectTransform* second = mapBG2.Get()) {
        second->SetAnchoredPosition({second->AnchoredPosition().x, tiles.second});
    }
}

}  // namespace lobby
