/*
 * Follows pooled objects through the game manager: GetObject takes one from the pool of a key or
 * copies a template, and PushObject resets it and puts it back. The pools live in the manager, so
 * what one call gives back decides what the next one hands out. AllPush clears the screen by a
 * separate route, whose objects do not return to those pools. The last test covers the resource
 * cache, which remembers failed lookups too.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/resource_manager.h"
#include "engine/log.h"
#include "game_fixture.h"

using core::CGameManager;

namespace {

class Pools : public testing_game::GameFixture {
protected:
    void SetUp() override {
        // The template is turned by 30, so a rotation of 0 after a give-back shows that the pool
        // resets to zero and not to the template's value.
        WriteAsset("Prefabs/Drop.json", R"({ "rotation": 30 })");
        WriteAsset("Prefabs/Other.json", R"({ })");
        StartGame();
    }
    CGameManager& Manager() { return CGameManager::Instance(world); }
};

TEST_F(Pools, AGivenBackObjectIsReusedUnderItsNameAndNeverHandedOutTwice) {
    engine::Object* first = Manager().GetObject("Drop", "Prefabs/Drop");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), &Manager().GetObject()) << "no parent given: under the game manager";
    EXPECT_EQ(first->Name(), "Drop(Clone)");

    engine::Object& room = world.CreateObject("Room");
    // Moves and scales the object away from its defaults, so that the give-back has a parent and a
    // scale to undo.
    first->SetParent(&room);
    first->SetLocalScale(glm::vec3(2.0f));
    Manager().PushObject("Drop", *first, "Prefabs/Drop");
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Rotation(), 0.0f);
    EXPECT_EQ(first->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(first->Parent(), &Manager().GetObject());
    // Given back twice by mistake: still one entry, so two takes give two objects.
    Manager().PushObject("Drop", *first, "Prefabs/Drop");
    // With two entries for one object, two callers would end up sharing it.
    EXPECT_EQ(Manager().objectDict.find("Drop")->second.pool.Count(), 1);

    EXPECT_EQ(Manager().GetObject("Drop", "Prefabs/Drop", &room), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &room);
    engine::Object* second = Manager().GetObject("Drop", "Prefabs/Drop");
    EXPECT_NE(second, first);
}

TEST_F(Pools, APoolKeepsItsFirstPathAndAGiveBackMakesTheMissingPool) {
    engine::Object& loose = world.CreateObject("Loose");
    // No pool named Gem exists yet, so this call creates it with Prefabs/Other as its path. The
    // different path in the later requests is then ignored.
    Manager().PushObject("Gem", loose, "Prefabs/Other");
    EXPECT_EQ(Manager().GetObject("Gem", "Prefabs/Drop"), &loose) << "the first give-back made the pool";
    // The loose object is already out and the pool is empty, so this request has to make a copy.
    engine::Object* copy = Manager().GetObject("Gem", "Prefabs/Drop");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Other(Clone)") << "the pool's first path is the one copied";

    engine::log::Capture log;
    EXPECT_EQ(Manager().GetObject("Nothing", "Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Missing", engine::LogLevel::Error));
}

TEST_F(Pools, AfterAllPushNothingShowsAndThoseObjectsStayPutAway) {
    engine::Object* a = Manager().GetObject("Drop", "Prefabs/Drop");
    engine::Object* b = Manager().GetObject("Drop", "Prefabs/Drop");
    Manager().AllPush();
    for (const engine::Object* child : Manager().GetObject().Children()) {
        EXPECT_FALSE(child->ActiveSelf()) << child->Name();
    }
    // AllPush files the objects under their own name, Drop(Clone), and not under the pool key
    // Drop. That is why the next request for Drop finds neither of them and gets a different
    // object.
    EXPECT_EQ(Manager().notUseFilepathDict.find("Drop(Clone)")->second.Count(), 2);
    engine::Object* c = Manager().GetObject("Drop", "Prefabs/Drop");
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(Pools, TheResourceCacheRemembersAPathWithNothingBehindIt) {
    auto& cache = core::CResourceManager::Instance(world);
    EXPECT_EQ(cache.GetObjectForKey("Prefabs/Later"), nullptr);
    // The file appears only after the first lookup failed. The cached miss still answers, so a
    // resource must exist before its path is first asked for.
    WriteAsset("Prefabs/Later.json", R"({ })");
    EXPECT_EQ(cache.GetObjectForKey("Prefabs/Later"), nullptr) << "looked again";
    EXPECT_NE(cache.GetObjectForKey("Prefabs/Drop"), nullptr);
    EXPECT_EQ(cache.GetObjectForKey("Prefabs/Drop"), cache.GetObjectForKey("Prefabs/Drop"));
    EXPECT_EQ(cache.GetAudioClipForKey("Sound/None"), nullptr) << "a world without sound has none";
}

}  // namespace
