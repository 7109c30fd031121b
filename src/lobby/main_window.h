#pragma once
// The lobby's main page: the chosen chapter (its number, name, picture and how far the player has got in it),
// the play button, the button that opens the chapter map, and the settings button.
//
// The chosen chapter is kept in the player's "Setting.es3" as "ChapterNum" (1 is the first chapter) and never
// goes to the cloud. A stored chapter beyond the one after the furthest cleared is shown as chapter 1 and left
// stored until the next choice.
//
// Play costs 6 energy. With no weapon equipped it says so and shows the equipment page; with too little energy
// it opens the energy refill popup; chapters from 7 on, and until they are finished every chapter the game
// does not have yet, show the notice of a feature in preparation. Nothing is spent in those cases.

#include <memory>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class Sprite;
class UiImage;
}  // namespace engine

namespace lobby {

class CChapterSelectPopup;
class CLobbyScreenController;

/// The highest chapter a run can be started in today; higher chapters show the preparation notice.
constexpr int kLastPlayableChapter = 3;
/// Chapters from this one on are never started from the lobby.
constexpr int kFirstClosedChapter = 7;
constexpr int kPlayEnergy = 6;
constexpr const char* kChapterNumKey = "ChapterNum";

/// A chapter's picture with its number and name: the main window's big picture and each card of the map.
class CChapterImage : public engine::Component {
public:
    static void Describe(engine::Schema<CChapterImage>& schema);

    /// Shows chapter num: its name in the current language, "Ch05", and its normal picture. A chapter the
    /// table does not know shows its number and no name or picture.
    void Set(int num);
    /// The locked look (the chapter's second picture) and the normal one (its first).
    void SetGray();
    void SetOrigin();
    /// A card's tap: the map takes the chapter in its middle.
    void SelectChapter();

    engine::Handle<engine::UiImage> chapterImage;
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> chapterNum;
    /// The map that holds this card; unset on the main window's picture.
    engine::Handle<CChapterSelectPopup> chapterSelectPopup;
    int nCurrentChapterNum = 0;
    /// The chapter's pictures: 0 normal, 1 grey.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

private:
    void ShowPicture(std::shared_ptr<const engine::Sprite> sprite);
};

/// How far the player has got in one chapter: 100% for chapters before the furthest one, 0% after it.
class CChapterProcessivityBar : public engine::Component {
public:
    static void Describe(engine::Schema<CChapterProcessivityBar>& schema);

    /// The share of chapter c reached when the furthest progress is `processivity` (chapter × 100 + percent).
    static int Percent(int processivity, int chapter);
    void SetBar(int currentChapter);

    engine::Handle<engine::Label> processText;
    engine::Handle<engine::UiImage> barImage;
};

class CMainWindow : public engine::Component {
public:
    static void Describe(engine::Schema<CMainWindow>& schema);

    /// The play button.
    void PlayGame();
    void OpenChapterSelectPopup();
    void OpenSettingPopup();
    void SaveCurrentChapterNum();
    /// Reads "ChapterNum"; missing, it becomes 1 and is saved; beyond the furthest cleared + 1, it shows as 1.
    void LoadCurrentChapterNum();
    void SetProcessivityBar();
    /// The buttons of features still in preparation (achievements, post): the preparation notice.
    void OpenPrepare();

    engine::Handle<CChapterImage> chapterImage;
    engine::Handle<engine::Button> playBtn;
    int currentChapterNum = 1;
    engine::Handle<CChapterProcessivityBar> chapterProcessivityBar;
    /// The two background tiles behind the picture; the chapter map lines them up with its own when it closes.
    engine::Handle<engine::RectTransform> chapterBG1;
    engine::Handle<engine::RectTransform> chapterBG2;
    /// The pager; taken from the parent object when unset.
    engine::Handle<CLobbyScreenController> controller;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Refresh();
    engine::RoutineId refreshing;
};

}  // namespace lobby
