/*
 * Drives small scenes through physics steps and compares the journal with the lines expected,
 * which fixes who is told of a contact, in what order and how often. A step finds the contacts,
 * queues them, and tells both sides afterwards, the side made first going first. Some handlers
 * hide objects, switch colliders or create new ones in the middle of that telling, to show which
 * queued pairs are still delivered. Where a test has several phases, it clears the journal so that
 * a comparison covers only the steps since.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "physics_fixture.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::Scene;
using Lines = std::vector<std::string>;

namespace {

// Runs an action inside the physics step, before that step looks for contacts, so a test can
// change colliders at a moment it could not reach between ticks.
class StepHook : public Component {
public:
    std::function<void()> action;

private:
    void OnPhysicsStep() override {
        if (action) {
            action();
        }
    }
};

TEST(Triggers, EnterStayAndExitReachBothSidesAndTheBodyOwnerAfterTheStep) {
    Scene s;
    Object& enemy = s.Make("Enemy", {0, 0});
    s.MakeBody(enemy);
    s.Log(enemy);
    Object& hurtbox = s.Make("Hurtbox", {0, 0.5f}, &enemy);  // Carried by the enemy's body.
    s.Circle(hurtbox, 0.5f);
    s.Log(hurtbox);
    Object& blade = s.Make("Blade", {5, 0});
    s.Box(blade, {1, 1}, true);
    s.Log(blade);
    s.Step();
    EXPECT_TRUE(s.journal.empty());

    // The box's left side comes to 0.8 - 0.5 = 0.3, inside the hurtbox circle that reaches x =
    // 0.5.
    blade.SetPosition({0.8f, 0.5f, 0});  // Moved by transform only.
    EXPECT_TRUE(s.journal.empty()) << "contacts are found only in a step";
    s.Step();
    // The collider's own object hears first, then the owner of the body that carries it, then the
    // other side, which is told of the hurtbox and not of the enemy.
    EXPECT_EQ(s.journal, (Lines{"Hurtbox enter Blade", "Enemy enter Blade", "Blade enter Hurtbox"}));
    s.journal.clear();
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Hurtbox stay Blade", "Enemy stay Blade", "Blade stay Hurtbox"}));
    s.journal.clear();
    blade.SetPosition({5, 0, 0});
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Hurtbox exit Blade", "Enemy exit Blade", "Blade exit Hurtbox"}));
}

TEST(Triggers, MeetSolidsTilesRestingBodiesAndOtherTriggersWithOrWithoutABody) {
    Scene s;
    Object& wall = s.Make("Wall", {0, 0});
    s.Box(wall, {1, 1});
    Object& room = s.Make("Room", {3, -0.5f});
    room.SetTag("Obstacle");
    s.Tiles(room, {"#"});
    Object& resting = s.Make("Resting", {6, 0});
    s.MakeBody(resting);
    s.Circle(resting, 0.4f);
    Object& mine = s.Make("Mine", {9, 0});
    s.Circle(mine, 0.4f, true);
    Object& arrow = s.Make("Arrow", {12, 0});
    s.MakeBody(arrow, BodyType::Kinematic);
    s.Circle(arrow, 0.2f, true);

    Object& probe = s.Make("Probe", {-20, 0});
    s.Circle(probe, 0.3f, true);
    std::vector<std::string> tags;
    s.Log(probe).onContact = [&tags](ContactLog&, Collider& other, const std::string& what) {
        // The callback also runs for stay and exit; with this filter the tags stand in the order
        // of the stops, so index 1 is Room.
        if (what == "enter") {
            tags.push_back(other.GetObject().Tag());
        }
    };
    for (const float x : {0.0f, 3.5f, 6.0f, 9.0f, 12.0f}) {
        // From the second stop on, a jump leaves one object and lands on the next, so a single
        // step reports both an exit and an enter; the checks below therefore count lines.
        probe.SetPosition({x, 0, 0});
        s.Step();
    }
    EXPECT_EQ(s.Count("Probe enter Wall"), 1);
    EXPECT_EQ(s.Count("Probe enter Room"), 1);
    EXPECT_EQ(s.Count("Probe enter Resting"), 1);
    EXPECT_EQ(s.Count("Probe enter Mine"), 1);
    EXPECT_EQ(s.Count("Probe enter Arrow"), 1);
    EXPECT_EQ(tags[1], "Obstacle") << "tiles carry their object's tag";
}

TEST(Triggers, SwitchingOnOrShowingReportsWhatItOverlapsButResizingDoesNot) {
    Scene s;
    Object& zone = s.Make("Zone", {0, 0});
    auto& circle = s.Circle(zone, 1.0f, true);
    s.Log(zone);
    Object& rock = s.Make("Rock", {0.5f, 0});
    s.Box(rock, {1, 1});
    s.Step();
    ASSERT_EQ(s.journal, (Lines{"Zone enter Rock"}));

    // Off and on again between two steps: the old contact ends and a new one begins.
    s.journal.clear();
    circle.SetEnabled(false);
    // Without a step in between, the next step sees the same overlap as before; the switch itself
    // has to be remembered for the exit to be reported.
    circle.SetEnabled(true);
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Zone exit Rock", "Zone enter Rock"}));

    s.journal.clear();
    zone.SetActive(false);
    zone.SetActive(true);
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Zone exit Rock", "Zone enter Rock"}));

    // Growing and shrinking keeps the standing contact; shrinking to nothing ends it.
    s.journal.clear();
    circle.SetRadius(3.0f);
    s.Step();
    circle.SetRadius(0.6f);
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Zone stay Rock", "Zone stay Rock"}));
    s.journal.clear();
    zone.SetLocalScale({0, 0, 1});
    // Each scale gets a step of its own: the empty shape yields the exit, the restored one the
    // enter.
    s.Step();
    zone.SetLocalScale({1, 1, 1});
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Zone exit Rock", "Zone enter Rock"}));
}

TEST(Triggers, AColliderSwitchedOnInAPhysicsStepHookIsTestedInThatStep) {
    Scene s;
    Object& swing = s.Make("Swing", {0, 0});
    auto& hitbox = s.Box(swing, {2, 2}, true);
    hitbox.SetEnabled(false);
    s.Log(swing);
    swing.Add<StepHook>().action = [&hitbox] { hitbox.SetEnabled(true); };
    Object& target = s.Make("Target", {0.5f, 0});
    s.Circle(target, 0.5f);
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Swing enter Target"}));
}

TEST(QueuedContacts, BothSidesAreToldWhenTheFirstHandlerHidesItsObject) {
    Scene s;
    Object& bullet = s.Make("Bullet", {0, 0});  // Made first: its side of the pair is told first.
    s.Circle(bullet, 0.3f, true);
    s.Log(bullet).onContact = [](ContactLog& self, Collider&, const std::string&) {
        // Only the bullet's own side has been told at this point; the enemy still hears its half,
        // because a pair whose delivery has begun is finished.
        self.GetObject().SetActive(false);  // Back to its pool.
    };
    Object& enemy = s.Make("Enemy", {0.2f, 0});
    s.Circle(enemy, 0.5f);
    s.Log(enemy);
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Bullet enter Enemy", "Enemy enter Bullet"}));
    s.journal.clear();
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Enemy exit Bullet"})) << "the hidden side hears nothing more";
}

TEST(QueuedContacts, OtherPairsOfAnObjectHiddenInTheStepAreDroppedButThoseOfADisabledColliderAreNot) {
    Scene s;
    Object& orb = s.Make("Orb", {0, 0});
    s.Circle(orb, 1.0f, true);
    Object& first = s.Make("First", {0.5f, 0});
    s.Circle(first, 0.3f);
    s.Log(first);
    Object& second = s.Make("Second", {-0.5f, 0});
    auto& secondCollider = s.Circle(second, 0.3f);
    s.Log(second);
    Object& third = s.Make("Third", {0, 0.5f});
    s.Circle(third, 0.3f);
    s.Log(third);
    // The first contact switches off Second's collider (merely disabled) and then bursts the orb.
    s.Log(orb).onContact = [&](ContactLog& self, Collider& other, const std::string&) {
        if (&other.GetObject() == &first) {
            // Second's pair is still waiting in the queue here, and a disabled collider, unlike a
            // hidden object, does not take it out.
            secondCollider.SetEnabled(false);
        } else if (&other.GetObject() == &second) {
            // Hides the orb during its second pair: Second still gets its half, while Third's
            // later pair is lost for both sides.
            self.GetObject().SetActive(false);
        }
    };
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Orb enter First", "First enter Orb", "Orb enter Second", "Second enter Orb"}))
        << "Third's pair with the hidden orb is dropped";
}

TEST(QueuedContacts, HandlersMayHideShowAndSwitchCollidersInsideACallback) {
    Scene s;
    Object& trap = s.Make("Trap", {0, 0});
    auto& trapCollider = s.Box(trap, {2, 2}, true);
    std::vector<Object*> spawned;
    s.Log(trap).onContact = [&](ContactLog& self, Collider&, const std::string& what) {
        // The re-arming below makes the next step report an exit too, and answering that would
        // re-arm and spawn again.
        if (what != "enter") {
            return;
        }
        // Re-arm: hide and show at once, flick the collider, and spawn a sparkle with a trigger of its own.
        self.GetObject().SetActive(false);
        self.GetObject().SetActive(true);
        trapCollider.SetEnabled(false);
        trapCollider.SetEnabled(true);
        Object& sparkle = self.GetWorld().CreateObject("Sparkle");
        sparkle.Add<CircleCollider>().SetTrigger(true);
        spawned.push_back(&sparkle);
    };
    for (const char* name : {"A", "B"}) {
        Object& victim = s.Make(name, {0, 0});
        s.Circle(victim, 0.5f);
        s.Log(victim);
    }
    s.Step();
    // The trap was hidden by its first handler: the rest of its queued pairs are dropped.
    EXPECT_EQ(s.journal, (Lines{"Trap enter A", "A enter Trap"}));
    s.journal.clear();
    s.Step();
    EXPECT_EQ(s.Count("Trap exit A"), 1);
    EXPECT_EQ(s.Count("Trap enter A"), 1) << "switched on again: what it overlaps is reported anew";
    // One sparkle per step: each time the enter for A hides the trap, so B's pair never reaches
    // the handler.
    EXPECT_EQ(spawned.size(), 2u);
}

TEST(Triggers, CollidersUnderAMirroredParentSitMirrored) {
    Scene s;
    Object& enemy = s.Make("Enemy", {10, 0});
    Object& weapon = s.Make("Weapon", {11, 0}, &enemy);  // One unit in front while facing right.
    auto& blade = s.Box(weapon, {1, 0.2f}, true);
    blade.SetOffset({0.5f, 0});
    weapon.SetLocalRotation(30.0f);
    std::vector<Collider*> found;
    // The offset of 0.5 puts the blade from the weapon's origin to 1 unit along its 30 degree
    // axis; the probe sits at 0.9 of it, about (11.779, 0.45).
    const glm::vec2 tipRight{11.0f + 0.9f * 0.8660254f, 0.9f * 0.5f};  // Near the far end of the blade.
    EXPECT_EQ(s.physics.OverlapCircle(tipRight, 0.05f, kAllLayers, found), 1);
    enemy.SetLocalScale({-1, 1, 1});  // Facing left.
    EXPECT_EQ(s.physics.OverlapCircle(tipRight, 0.05f, kAllLayers, found), 0);
    // Mirroring about the enemy's x = 10 sends x to 20 - x, here about 8.221, and keeps y, so the
    // tilt must flip as well as the place.
    EXPECT_EQ(s.physics.OverlapCircle({20.0f - tipRight.x, tipRight.y}, 0.05f, kAllLayers, found), 1);
    EXPECT_NEAR(blade.Centre().x, 10.0f - 1.0f - 0.5f * 0.8660254f, 1e-4f);
}

TEST(Layers, OnlyLayersThatMeetAndPairsNotIgnoredMakeContacts) {
    Scene s;
    LayerTable& layers = s.physics.Layers();
    const int player = layers.Define("Player");
    const int enemy = layers.Define("Enemy");
    layers.SetMeet(enemy, enemy, false);
    Object& hero = s.Make("Hero", {0, 0});
    hero.SetLayer(player);
    s.Circle(hero, 0.5f, true);
    s.Log(hero);
    Object& wolf = s.Make("Wolf", {0.5f, 0});
    wolf.SetLayer(enemy);
    auto& wolfCollider = s.Circle(wolf, 0.5f, true);
    Object& bat = s.Make("Bat", {0, 0.5f});
    bat.SetLayer(enemy);
    // Wolf and Bat are about 0.707 apart with radii of 0.5 each, so they do overlap and only the
    // layer rule keeps them from reporting.
    auto& batCollider = s.Circle(bat, 0.5f);
    s.Log(bat);
    s.physics.IgnorePair(batCollider, *hero.Get<Collider>());
    s.Step();
    EXPECT_EQ(s.journal, (Lines{"Hero enter Wolf"})) << "bat ignores the hero, and enemies do not meet";
    // Layers that do not meet are a rule apart from ignored pairs, so this pair is not marked.
    EXPECT_FALSE(s.physics.IsIgnored(wolfCollider, batCollider));

    log::Capture capture;
    EXPECT_EQ(layers.Mask({"Player", "Ghost"}), LayerTable::Bit(player));
    EXPECT_TRUE(capture.Contains("unknown physics layer \"Ghost\"", LogLevel::Error));
    // Defines layers until a negative result says the table is full: Extra28 gets the last index,
    // 31, and Extra29 fails, which logs the error and ends the loop.
    for (int i = 0; layers.Define("Extra" + std::to_string(i)) >= 0; ++i) {
    }
    EXPECT_EQ(layers.Find("Extra28"), 31);
    EXPECT_TRUE(capture.Contains("all 32 layers are taken", LogLevel::Error));
}

TEST(Collisions, ABodyMeetingAWallTellsBothSidesOnceAndOnceMoreWhenItLeaves) {
    Scene s;
    Object& wall = s.Make("Wall", {2, 0});
    s.Box(wall, {1, 4});
    s.Log(wall);
    Object& hero = s.Make("Hero", {0, 0});
    Body& body = s.MakeBody(hero);
    auto& feet = s.Circle(hero, 0.5f);
    s.Log(hero);
    body.SetVelocity({5, 0});
    // The wall's face is at 2 - 0.5 = 1.5, so the hero touches it with its centre at x = 1. The
    // remaining steps against it add no lines, as ContactLog notes only the start and end of a
    // solid contact.
    s.Step(20);
    // The wall was made first, so its side of the pair is told first.
    EXPECT_EQ(s.journal, (Lines{"Wall hit Hero", "Hero hit Wall"}));
    feet.SetRadius(0.45f);  // Resizing while pressed against the wall is no new contact.
    s.Step(5);
    EXPECT_EQ(s.journal.size(), 2u);
    s.journal.clear();
    body.SetVelocity({-5, 0});
    s.Step(5);
    EXPECT_EQ(s.journal, (Lines{"Wall part Hero", "Hero part Wall"}));
}

}  // namespace
