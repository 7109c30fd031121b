// The chapter map, as the lobby ships it: which cards it draws, how a released drag moves it, what a locked
// chapter does with a tap, the locks and titles that follow progress and language at every showing, and the
// choice that goes back to the main window; and the plain rules of drags and background tiles.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/platform/input.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "lobby/chapter_select_popup.h"
#include "lobby/main_window.h"
#include "lobby/shipped.h"

using core::KDefine;
using lobby::CChapterImage;
using lobby::CChapterSelectPopup;
using lobby::CMainWindow;

namespace {

// Positive values point up the screen and lead to a lower chapter number. A flick needs more than
// 15 units and is looked at first; the pull needs more than 200 and counts if no flick moved the
// map.
TEST(ChapterMapRules, AReleasedDragMovesOneChapterAtMost) {
    struct Case {
        const char* what;
        int current;
        float dy;
        float offset;
        int target;
    };
    // In the last case the flick up has no chapter before 1 to go to, so the pull of -250 is
    // considered and leads to chapter 2. At chapter 6 both the flick and the pull point past the
    // end, so the result stays 6.
    const Case cases[] = {
        {"a flick up shows the chapter before", 3, 16.0f, 0.0f, 2},
        {"a flick down shows the chapter after", 3, -16.0f, 0.0f, 4},
        {"a flick up beats a pull the other way", 3, 40.0f, -300.0f, 2},
        {"15 units is no flick", 3, 15.0f, 0.0f, 3},
        {"a pull down beyond 200 shows the chapter after", 3, 0.0f, -201.0f, 4},
        {"a pull up beyond 200 shows the chapter before", 3, 0.0f, 201.0f, 2},
        {"a pull of exactly 200 stays", 3, 0.0f, -200.0f, 3},
        {"nothing before the first chapter", 1, 30.0f, 300.0f, 1},
        {"nothing after the last chapter", 6, -30.0f, -300.0f, 6},
        {"a flick up at the first chapter still lets a pull down count", 1, 30.0f, -250.0f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lobby::ChapterAfterDrag(c.current, 6, c.dy, c.offset, 200.0f), c.target) << c.what;
    }
}

// Two tiles leapfrog each other as the map travels, so either may be the lower one; hence the min
// and max below.
TEST(ChapterMapRules, TheTwoBackgroundTilesAlwaysCoverTheViewport) {
    // The strip's foot is the viewport's bottom edge; a tile is 1280 high around its anchored y.
    for (float travelled = -300.0f; travelled <= 4200.0f; travelled += 10.0f) {
        // The two arguments add up to the travel, negated. Six chapters at 700 apart end at 3500,
        // so the range from -300 to 4200 also covers pulls beyond both ends.
        const lobby::MapTiles tiles = lobby::MapTilePositions(0.0f, -travelled);
        const float low = std::min(tiles.first, tiles.second) - 640.0f;
        const float high = std::max(tiles.first, tiles.second) + 640.0f;
        EXPECT_LE(low, travelled) << travelled;
        EXPECT_GE(high, travelled + 1280.0f) << travelled;
        EXPECT_EQ(std::abs(tiles.first - tiles.second), 1280.0f) << "the tiles touch: " << travelled;
    }
    const lobby::MapTiles start = lobby::MapTilePositions(0.0f, 0.0f);
    EXPECT_EQ(start.first, 0.0f);
    EXPECT_EQ(start.second, 1280.0f);
    // The travel is 200 + 2100 = 2300, or 3.59 halves of a tile. The viewport then spans 2300 to
    // 3580, and tiles centred on 2560 and 3840 cover 1920 to 4480.
    const lobby::MapTiles pulled = lobby::MapTilePositions(-200.0f, -2100.0f);  // t = 3.59
    EXPECT_EQ(pulled.first, 2560.0f);
    EXPECT_EQ(pulled.second, 3840.0f);
}

TEST(ChapterMapRules, TheMainWindowsTilesContinueTheMap) {
    struct Case {
        float table;
        float first;
        float second;
    };
    // The table's y is lowered by 190 and the remainder by 1280 is taken. For -1400 that is -1590,
    // then -310, with the second tile 1280 above at 970. A remainder as low as -890 is raised by
    // 2560 to 1670, and the second tile then goes 1280 below, at 390.
    const Case cases[] = {
        {0.0f, -190.0f, 1090.0f},     // Chapter 1.
        {-700.0f, 1670.0f, 390.0f},   // Chapter 2: -890 is raised by 2560.
        {-1400.0f, -310.0f, 970.0f},  // Chapter 3: the remainder keeps the dividend's sign.
        {-2800.0f, -430.0f, 850.0f},  // Chapter 5.
        {-1080.0f, 1290.0f, 10.0f},   // Between chapters: -1270 is raised too.
    };
    for (const Case& c : cases) {
        const lobby::MapTiles tiles = lobby::WindowTilePositions(c.table);
        EXPECT_FLOAT_EQ(tiles.first, c.first) << c.table;
        EXPECT_FLOAT_EQ(tiles.second, c.second) << c.table;
    }
}

// Picture 0 is the coloured one and 1 the grey one. The folder must match the IMAGE_PATH column
// written in SetUp.
std::string PicturePath(int chapter, int which) {
    return "Sprites/UI/Lobby/Chapter/chapter-" + std::to_string(chapter) + "/" + std::to_string(which);
}

/// The shipped map over a main window of the test's own, with six chapters that have a picture and its grey
/// look each, in English and Thai.
class ChapterMap : public testing_game::HudFixture {
protected:
    // Tables and prefabs are written before StartGame, so the game finds the test's own chapters.
    // Language and progress are set afterwards, on the manager that belongs to the started game.
    void SetUp() override {
        for (const char* path : {"Prefabs/Popup/ChapterSelectPopup.json", "Prefabs/UI/ChapterCard.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
        std::string chapters = "NUM,NAME_KEY,IMAGE_PATH\n";
        // The column names double as language codes: localizeString "_EN" selects "Forest 2" for
        // chapter 2, and "_TH" selects the Thai text.
        std::string texts = "KEY,_KO,_EN,_TH\n";
        for (int chapter = 1; chapter <= 6; ++chapter) {
            const std::string n = std::to_string(chapter);
            chapters += n + ",CHAPTER_NAME_" + n + ",Sprites/UI/Lobby/Chapter/chapter-" + n + "\n";
            texts += "CHAPTER_NAME_" + n + ",숲 " + n + ",Forest " + n + ",ป่า " + n + "\n";
        }
        WriteAsset("CSV/Chapter.csv", chapters);
        // These tables carry a single row each; no test here checks their values.
        WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n");
        WriteAsset("CSV/AchieveTable.csv", "KEY,MAX\nK1,10\n");
        WriteAsset("CSV/DailyQuest.csv", "KEY,MAX\nUSE_SKILL,10\n");
        WriteAsset("CSV/Drop.csv", "CHAPTER,COMMON_WEIGHT,UNCOMMON_WEIGHT\n1,3,1\n");
        WriteAsset("CSV/LocalizeTable.csv", texts);
        // Builds an atlas from two sprites in a fixed order, the coloured picture at index 0 and
        // the grey one at 1. Swapping the entries would swap the looks of open and locked
        // chapters.
        resources.AddKind<engine::Atlas>("atlas", [](engine::Resources& r, const std::string& folder) {
            auto sheet = std::make_shared<engine::Atlas>();
            sheet->folder = folder;
            for (const char* entry : {"/0", "/1"}) {
                sheet->sprites.push_back(r.Load<engine::Sprite>("sprite", folder + entry));
            }
            return std::shared_ptr<const engine::Atlas>(sheet);
        });
        // No material file is read: the path is kept and the greyscale shader is attached, which
        // gives the pictures the _Mask value the lock tests look at.
        resources.AddKind<engine::Material>("material", [](engine::Resources&, const std::string& path) {
            return std::make_shared<const engine::Material>(path, engine::Shader::Greyscale);
        });
        StartGame().SetUserId("u1");
        Game().localizeString = "_EN";
        // With no chapter cleared only chapter 1 is open. In general the chapter after the last
        // cleared one is open too, so a value of 2 opens chapters 1 to 3.
        Game().ClearChapter = 0;
        window = &MakeWindow();
        Frames(1);
    }

    // Builds the window by hand instead of from a prefab, so the fields the tests use have to be
    // wired here. A field added to the window that opening or closing the map touches needs a line
    // here as well.
    CMainWindow& MakeWindow() {
        engine::Object& root = world.CreateObject("MainWindow");
        root.Add<engine::RectTransform>();
        auto& main = root.Add<CMainWindow>();
        engine::Object& chapter = world.CreateObject("Chapter", &root);
        chapter.Add<engine::RectTransform>();
        auto& image = chapter.Add<CChapterImage>();
        image.title = &AddLabel("Title", chapter);
        image.chapterNum = &AddLabel("Number", chapter);
        engine::Object& picture = world.CreateObject("Picture", &chapter);
        picture.Add<engine::RectTransform>();
        image.chapterImage = &picture.Add<engine::UiImage>();
        main.chapterImage = &image;
        // Iterates over the addresses of the two handles so that each field receives its own new
        // tile.
        for (engine::Handle<engine::RectTransform>* tile : {&main.chapterBG1, &main.chapterBG2}) {
            *tile = &world.CreateObject("BG", &root).Add<engine::RectTransform>();
        }
        engine::Object& bar = world.CreateObject("Progress", &root);
        bar.Add<engine::RectTransform>();
        auto& progress = bar.Add<lobby::CChapterProcessivityBar>();
        progress.processText = &AddLabel("Percent", bar);
        main.chapterProcessivityBar = &progress;
        // Comes last, once the labels and the picture of the chapter image are in place.
        image.Set(1);
        return main;
    }
    engine::Label& AddLabel(const char* name, engine::Object& parent) {
        engine::Object& object = world.CreateObject(name, &parent);
        object.Add<engine::RectTransform>();
        return object.Add<engine::Label>();
    }

    core::CGameManager& Game() { return core::CGameManager::Instance(world); }
    /// Opens the map from the main window on its chapter, as its map button does.
    CChapterSelectPopup& Open(int chapter) {
        // The chapter has to be set before the call, because the map opens centred on the window's
        // current chapter.
        window->currentChapterNum = chapter;
        window->OpenChapterSelectPopup();
        return Map();
    }
    // Usable once the map has been opened. It stays usable after closing, as the popup object is
    // kept; the last test reads the scale of a closed map.
    CChapterSelectPopup& Map() { return *Popups().GetPopup(KDefine::POPUP_CHAPTERSELECT)->Get<CChapterSelectPopup>(); }
    bool Shown() { return Popups().GetPopupActive(KDefine::POPUP_CHAPTERSELECT); }
    // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so 0.45
    // gives 27 and a product just under a whole number does not lose a frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    float TableY() { return Map().table->AnchoredPosition().y; }
    // Chapters count from 1 and the list from 0.
    CChapterImage& Card(int chapter) { return *Map().chaptersList[static_cast<std::size_t>(chapter - 1)]; }

    void Push(engine::InputEvent::Type type, glm::vec2 at) {
        engine::InputEvent event;
        event.type = type;
        // The same finger number on every event ties the moves and the release to one press.
        event.finger = 1;
        event.position = at;
        ui->Push(event);
    }
    /// A finger on the middle of the screen that moves `step` pixels a frame (y up) for `frames` frames,
    /// then lets go.
    void Drag(float step, int frames) {
        glm::vec2 at{360.0f, 640.0f};
        Push(engine::InputEvent::Type::PointerDown, at);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            at.y += step;
            Push(engine::InputEvent::Type::PointerMove, at);
            // One frame per move makes the step the finger's speed per frame, which decides
            // between a flick and a slow pull. Pushing several moves before a frame would change
            // that speed.
            Frames(1);
        }
        Push(engine::InputEvent::Type::PointerUp, at);
        Frames(1);
    }
    // Press and release land on the same point within one frame, so there is no movement that
    // could turn the tap into a drag.
    void TapMiddle() {
        Push(engine::InputEvent::Type::PointerDown, {360.0f, 640.0f});
        Push(engine::InputEvent::Type::PointerUp, {360.0f, 640.0f});
        Frames(1);
    }

    CMainWindow* window = nullptr;
};

TEST_F(ChapterMap, OpenedOnChapterThreeItDrawsTwoToFourAndZoomsOutBeforeCancelShows) {
    Game().ClearChapter = 2;
    CChapterSelectPopup& map = Open(3);
    ASSERT_EQ(map.chaptersList.size(), 6u);
    for (int chapter = 1; chapter <= 6; ++chapter) {
        // Only the centred chapter and its direct neighbours are drawn, and only the centred one
        // answers to taps.
        EXPECT_EQ(map.IsDrawn(chapter), chapter >= 2 && chapter <= 4) << chapter;
        EXPECT_EQ(map.TakesTaps(chapter), chapter == 3) << chapter;
        EXPECT_EQ(Card(chapter).chapterNum->Text(), "Ch0" + std::to_string(chapter));
        // Cards stand 700 apart, starting at 640. Chapter 3 lies at 2040, and the table's -1400
        // brings it to 640, the middle of the 1280 high viewport.
        EXPECT_FLOAT_EQ(Card(chapter).GetObject().Get<engine::RectTransform>()->AnchoredPosition().y,
                        (chapter - 1) * 700.0f + 640.0f);
    }
    EXPECT_FLOAT_EQ(TableY(), -1400.0f);
    // The closed map is scaled to 465 of the screen's 720 units, about 0.65, and grows to 1.
    EXPECT_NEAR(map.map->GetObject().LocalScale().x, 465.0f / 720.0f, 0.02f) << "it starts closed";
    EXPECT_FALSE(map.cancelButton->GetObject().ActiveSelf());

    // The checks at 0.45 and 0.55 seconds bracket a zoom of about half a second, so a small change
    // of its length makes one of them fail.
    Seconds(0.45);
    EXPECT_FALSE(map.cancelButton->GetObject().ActiveSelf()) << "cancel waits for the zoom";
    Seconds(0.1);
    EXPECT_TRUE(map.cancelButton->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(map.map->GetObject().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(map.map->GetObject().LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(map.viewport->SizeDelta().y, 1280.0f);
    // Fully open, the two scroll ends rest at the top and bottom edges of the 1280 high viewport,
    // 640 from its middle.
    EXPECT_FLOAT_EQ(map.topScroll->AnchoredPosition().y, 640.0f);
    EXPECT_FLOAT_EQ(map.bottomScroll->AnchoredPosition().y, -640.0f);
}

TEST_F(ChapterMap, AReleasedDragCentresTheNeighbourInFourTenthsOfASecond) {
    struct Case {
        const char* what;
        float step;
        int frames;
        int centred;
    };
    // Steps of 30 a frame exceed the flick limit of 15. At -14 they do not, but 40 frames take the
    // finger 560 down, well beyond the 200 a pull needs. At -10 for 20 frames the finger covers
    // just 200, which is not beyond the limit.
    const Case cases[] = {
        {"a flick up: the chapter before", 30.0f, 3, 2},
        {"a flick down: the chapter after", -30.0f, 3, 4},
        {"a slow long pull down: the chapter after", -14.0f, 40, 4},
        {"a slow short pull: the same chapter", -10.0f, 20, 3},
    };
    for (const Case& c : cases) {
        // Opens all six chapters, so whether a card takes taps depends here on the movement alone
        // and not on a lock.
        Game().ClearChapter = 5;
        CChapterSelectPopup& map = Open(3);
        // Lets the opening zoom finish before the finger goes down.
        Seconds(0.6);
        Drag(c.step, c.frames);
        // The chapter number changes at the release, while the table still has to travel there;
        // taps stay off until it arrives.
        EXPECT_EQ(map.nCurrentChapterNum, c.centred) << c.what;
        EXPECT_FALSE(map.TakesTaps(c.centred)) << c.what << ": not while it moves";
        const float to = (1 - c.centred) * 700.0f;
        Seconds(0.2);
        // For the slow short pull the table is already where it should be, so there is no movement
        // to see halfway.
        if (c.centred != 3) {
            EXPECT_GT(std::abs(TableY() - to), 1.0f) << c.what << ": still on its way";
        }
        // Together with the 0.2 seconds before, this makes 0.45, just past the move's 0.4.
        Seconds(0.25);
        EXPECT_FLOAT_EQ(TableY(), to) << c.what;
        EXPECT_TRUE(map.TakesTaps(c.centred)) << c.what;
        for (int chapter = 1; chapter <= 6; ++chapter) {
            EXPECT_EQ(map.IsDrawn(chapter), std::abs(chapter - c.centred) <= 1) << c.what << ", card " << chapter;
        }
        // The pull and the centring are separate offsets: the content follows the finger and
        // returns to 0, while the table carries the chapter's position.
        EXPECT_NEAR(map.content->AnchoredPosition().y, 0.0f, 0.5f) << c.what << ": the pull springs back";
        // Closes the map completely, so the next case starts from a fresh opening on chapter 3.
        map.Cancel();
        Seconds(0.6);
        ASSERT_FALSE(Shown()) << c.what;
    }
}

TEST_F(ChapterMap, ALockedChapterCanBeCentredButNotTakenAndCancelBringsBackTheWindowsChapter) {
    CChapterSelectPopup& map = Open(1);
    Seconds(0.6);
    Drag(-30.0f, 3);
    Seconds(0.5);
    ASSERT_EQ(map.nCurrentChapterNum, 2);
    EXPECT_FLOAT_EQ(TableY(), -700.0f);
    // The lock alone stops the tap here: the move ended 0.1 seconds earlier and chapter 2 is
    // centred.
    EXPECT_FALSE(map.TakesTaps(2));
    EXPECT_TRUE(Card(2).GetObject().Find("Lock")->ActiveSelf());
    EXPECT_FALSE(Card(1).GetObject().Find("Lock")->ActiveSelf());
    EXPECT_EQ(Card(2).chapterImage->GetSprite()->path, PicturePath(2, 1)) << "the grey picture";
    // A locked card differs in two ways, the grey sprite and a mask of 0; an open one has the
    // coloured sprite and a mask of 1. Both have to change together.
    EXPECT_EQ(Card(2).chapterImage->GetFloat("_Mask"), 0.0f);
    EXPECT_EQ(Card(1).chapterImage->GetSprite()->path, PicturePath(1, 0));
    EXPECT_EQ(Card(1).chapterImage->GetFloat("_Mask"), 1.0f);

    TapMiddle();
    Seconds(0.6);
    EXPECT_TRUE(Shown()) << "the tap does nothing";
    EXPECT_EQ(window->currentChapterNum, 1);

    // Cancelling puts the table and the chapter number back at once, and only then does the map
    // zoom out of sight, so the window's own chapter is the one that shrinks.
    map.Cancel();
    EXPECT_FLOAT_EQ(TableY(), 0.0f);
    EXPECT_EQ(map.nCurrentChapterNum, 1);
    EXPECT_TRUE(Shown()) << "it zooms back in first";
    Seconds(0.55);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(window->currentChapterNum, 1);
    EXPECT_EQ(window->chapterImage->chapterNum->Text(), "Ch01");
    // Reads the saved setting itself, since the window's field alone would not show that the
    // cancel wrote the chapter.
    EXPECT_EQ(*core::Game::Of(world).UserFile("Setting.es3").Get<int>("ChapterNum"), 1) << "stored again";
}

// Shows the map twice with progress and language changed in between. Locks and titles worked out
// only at the first opening would pass the first half and fail the second.
TEST_F(ChapterMap, TheLocksAndTitlesFollowProgressAndLanguageAtEveryShowing) {
    CChapterSelectPopup& map = Open(1);
    Seconds(0.6);
    EXPECT_EQ(Card(2).title->Text(), "Forest 2");
    EXPECT_TRUE(Card(2).GetObject().Find("Lock")->ActiveSelf());
    map.Cancel();
    Seconds(0.6);
    ASSERT_FALSE(Shown());

    // A run clears chapter 1 and the player turns to Thai before looking again.
    Game().ClearChapter = 1;
    Game().localizeString = "_TH";
    Open(1);
    Seconds(0.6);
    EXPECT_NE(Card(2).title->Text().find("ป่า 2"), std::string::npos) << Card(2).title->Text();
    EXPECT_NE(Card(2).title->Text(), "ป่า 2") << "Thai titles carry the font tag";
    EXPECT_FALSE(Card(2).GetObject().Find("Lock")->ActiveSelf());
    EXPECT_EQ(Card(2).chapterImage->GetSprite()->path, PicturePath(2, 0));
    EXPECT_EQ(Card(2).chapterImage->GetFloat("_Mask"), 1.0f) << "the colour comes back";
    // Clearing chapter 1 opens chapter 2 and no more, so chapter 3 keeps its lock and its mask of
    // 0.
    EXPECT_TRUE(Card(3).GetObject().Find("Lock")->ActiveSelf());
    EXPECT_EQ(Card(3).chapterImage->GetFloat("_Mask"), 0.0f);
}

TEST_F(ChapterMap, ATapOnTheCentredChapterStoresItAndUpdatesTheWindow) {
    Game().ClearChapter = 2;
    // With chapter 3 taken, the window shows this progress of 330 as 30%.
    Game().nProcessivity = 330;
    CChapterSelectPopup& map = Open(1);
    Seconds(0.6);
    // Moves straight to chapter 3 in 0.4 seconds without a drag; the 0.45 second wait lets it
    // arrive, since a moving map takes no taps.
    map.Move(3, 0.4f);
    Seconds(0.45);
    ASSERT_TRUE(map.TakesTaps(3));
    TapMiddle();
    // The choice reaches the window, its labels and the settings file within the frame of the tap,
    // before the map has zoomed away.
    EXPECT_EQ(window->currentChapterNum, 3);
    EXPECT_EQ(window->chapterImage->chapterNum->Text(), "Ch03");
    EXPECT_EQ(window->chapterImage->title->Text(), "Forest 3");
    EXPECT_EQ(*core::Game::Of(world).UserFile("Setting.es3").Get<int>("ChapterNum"), 3);
    EXPECT_EQ(window->chapterProcessivityBar->processText->Text(), "30%");
    // These are the tile positions for a table at -1400, so the window's background lines up with
    // the map that shrinks into it.
    EXPECT_FLOAT_EQ(window->chapterBG1->AnchoredPosition().y, -310.0f);
    EXPECT_FLOAT_EQ(window->chapterBG2->AnchoredPosition().y, 970.0f);
    EXPECT_FALSE(map.cancelButton->GetObject().ActiveSelf());
    // After a choice the card stops taking taps although the map is still visible, so a second tap
    // during the zoom cannot choose again.
    EXPECT_FALSE(map.TakesTaps(3)) << "one choice a showing";

    Seconds(0.25);
    EXPECT_TRUE(Shown());
    EXPECT_LT(map.map->GetObject().LocalScale().x, 1.0f) << "it zooms back into the window";
    // 0.25 and 0.3 seconds add up to 0.55, just past the half second of the closing zoom; the
    // popup is hidden only at its end.
    Seconds(0.3);
    EXPECT_FALSE(Shown());
    // The map is left at its closed scale, the one the next opening starts from.
    EXPECT_NEAR(map.map->GetObject().LocalScale().x, 465.0f / 720.0f, 1e-5f);
}

}  // namespace
