/*
 * Checks the shrine's blessing table from its CSV text to its effect on a run. The first two tests
 * read the table, once as shipped and once for each spoiled copy, where the reader must throw an
 * error that names the spot. The other two leave the file format aside: one applies the kinds to a
 * made-up player record, the other overrides weights and counts and scripts the rolls. A row's
 * position equals its BUFF value, so plain numbers such as 2 or 11 stand for kinds.
 */
#include "run/encounter_buff_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "core/csv_reader.h"
#include "core/game_fixture.h"
#include "engine/assets/resources.h"
#include "fixed_chance.h"
#include "lobby/shipped.h"

namespace {

using run::BUFF;
using run::EncounterBuffRow;
using run::stPlayerStat;

TEST(EncounterBuffTable, TheShippedTableHasEveryKindInOrder) {
    engine::Resources shipped(FURY_TEST_DATA_DIR);
    const std::vector<EncounterBuffRow> rows = run::ReadEncounterBuffs(shipped);
    ASSERT_EQ(rows.size(), 12u);
    for (int kind = 0; kind < 12; ++kind) {
        // Rows are looked up by kind number, so a row out of place would hand out another kind's
        // amount.
        EXPECT_EQ(static_cast<int>(rows[kind].buff), kind);
        for (const char* language : {"_KO", "_EN", "_TH"}) {
            EXPECT_FALSE(rows[kind].Name(language).empty()) << kind << language;
            EXPECT_FALSE(rows[kind].Description(language).empty()) << kind << language;
        }
    }
    EXPECT_EQ(rows[0].Name("_EN"), "Power Up");
    EXPECT_EQ(rows[0].Name("_KO"), "공격력 증가");
    EXPECT_EQ(rows[1].Description("_EN"), "Max HP +10%,<br>healed at once");  // a quoted comma
    // A language the table does not have falls back to English instead of giving an empty text.
    EXPECT_EQ(rows[1].Name("_XX"), rows[1].Name("_EN"));
    EXPECT_FLOAT_EQ(rows[0].amount, 0.1f);    // a fraction
    EXPECT_FLOAT_EQ(rows[11].amount, 10.0f);  // a percent
    EXPECT_EQ(rows[8].count, 1);              // one extra life a run
}

TEST(EncounterBuffTable, AnUnusableCellNamesFileLineAndColumn) {
    const std::string good = testing_game::Shipped("CSV/EncounterBuff.csv");
    ASSERT_FALSE(good.empty());
    // Works on a fresh copy of the good table and spoils the first match only. If the pattern is
    // absent, the expectation reports it and std::string::replace then throws out_of_range, so the
    // patterns must follow edits of the shipped file.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string table;
        const char* where;
    };
    const Case cases[] = {
        {replace("BUFF_DRAIN_DESC,6,3,2,", "BUFF_DRAIN_DESC,6,3,lots,"), "line 7, column AMOUNT"},
        {replace("BUFF_POWERUP_DESC,10,5,0.1,", "BUFF_POWERUP_DESC,10,5,10,"), "line 2, column AMOUNT"},
        {replace("BUFF_EVASION_DESC,6,3,5,", "BUFF_EVASION_DESC,6,3,-5,"), "line 12, column AMOUNT"},
        {replace("BUFF_ATKSPEED_DESC,8,3,", "BUFF_ATKSPEED_DESC,8,x,"), "line 13, column COUNT"},
        {replace("BUFF_EVASION_DESC,6,", "BUFF_EVASION_DESC,-6,"), "line 12, column WEIGHT"},
        {replace("\nmaxHPUp,", "\nmaxHpUp,"), "line 3, column INDEX"},
        {replace(",Extra Life,", ",,"), "line 10, column NAME_EN"},
        {replace("BUFF_FURYBONUS,", "BUFF_DRAIN,"), "line 11, column NAME"},
        {good.substr(0, good.rfind("atkSpeed")), "11 rows"},
    };
    for (const Case& c : cases) {
        testing_game::TempFolder folder;
        testing_game::WriteText(folder.Path() / "CSV/EncounterBuff.csv", c.table);
        engine::Resources resources(folder.Path());
        try {
            run::ReadEncounterBuffs(resources);
            ADD_FAILURE() << "accepted: " << c.where;
        } catch (const core::DataError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(c.where), std::string::npos) << what;
            EXPECT_NE(what.find("CSV/EncounterBuff.csv"), std::string::npos) << what;
        }
    }
}

TEST(EncounterBuffTable, EachBuffChangesWhatItNames) {
    stPlayerStat base;
    base.Init(0, 0, 800, 5);
    base.nAtk = 205;
    // The two records differ in attack and maximum health, so a share taken from the wrong one
    // shows. powerUp must give 300 + trunc(205 * 0.1) = 320; a share of the live value would give
    // 330.
    stPlayerStat live = base;
    live.nAtk = 300;
    live.nMaxHealth = 1000;
    struct Case {
        BUFF kind;
        float amount;
        bool (*check)(const run::BuffApplied&);
    };
    const Case cases[] = {
        // Attack and hit points grow by a share of the base values, truncated.
        {BUFF::powerUp, 0.1f, [](const run::BuffApplied& a) { return a.stat.nAtk == 320; }},
        {BUFF::maxHPUp, 0.1f, [](const run::BuffApplied& a) { return a.stat.nMaxHealth == 1080 && a.nHeal == 80; }},
        // The heal is a share of the current maximum and is never recorded.
        {BUFF::restoreHP, 0.3f,
         [](const run::BuffApplied& a) { return a.nHeal == 300 && !a.bRecorded && a.stat.nMaxHealth == 1000; }},
        {BUFF::moveSpeedUp, 10, [](const run::BuffApplied& a) { return a.fMoveSpeedAdd == 10.0f * 5.0f * 0.01f; }},
        {BUFF::criticalUp, 5, [](const run::BuffApplied& a) { return a.stat.fCriticalRate == 5; }},
        {BUFF::drain, 2, [](const run::BuffApplied& a) { return a.stat.fDrain == 2; }},
        {BUFF::heartDropRateUp, 5, [](const run::BuffApplied& a) { return a.stat.fDropHeartRate == 15; }},
        {BUFF::heartAmountUp, 5, [](const run::BuffApplied& a) { return a.stat.fDropHeartAmount == 15; }},
        {BUFF::extraLife, 0, [](const run::BuffApplied& a) { return a.bExtraLife; }},
        {BUFF::furyBonus, 10, [](const run::BuffApplied& a) { return a.stat.fGetFuryBonus == 10 * 0.01f; }},
        {BUFF::evasion, 5, [](const run::BuffApplied& a) { return a.stat.fEvasionRate == 5; }},
        {BUFF::atkSpeed, 10,
         [](const run::BuffApplied& a) { return a.stat.fAtkSpeed == 1 + 10 * 0.01f && a.bSyncAtkSpeed; }},
    };
    for (const Case& c : cases) {
        // The last argument is the base move speed: an amount of 10 adds 10 * 5 * 0.01 = 0.5.
        const run::BuffApplied applied = run::ApplyEncounterBuff(c.kind, c.amount, live, base, 5);
        const int kind = static_cast<int>(c.kind);
        EXPECT_TRUE(c.check(applied)) << run::kBuffNames[kind];
        EXPECT_EQ(applied.bRecorded, c.kind != BUFF::restoreHP) << run::kBuffNames[kind];
        // Nothing else moves: compare the record with the changed field put back.
        stPlayerStat rest = applied.stat;
        rest.nAtk = live.nAtk;
        rest.nMaxHealth = live.nMaxHealth;
        rest.fCriticalRate = live.fCriticalRate;
        rest.fDrain = live.fDrain;
        rest.fDropHeartRate = live.fDropHeartRate;
        rest.fDropHeartAmount = live.fDropHeartAmount;
        rest.fGetFuryBonus = live.fGetFuryBonus;
        rest.fEvasionRate = live.fEvasionRate;
        rest.fAtkSpeed = live.fAtkSpeed;
        // The byte comparison also covers fields that are not put back above. If a kind comes to
        // change another field, that field must be restored as well or this fails.
        EXPECT_EQ(std::memcmp(&rest, &live, sizeof rest), 0) << run::kBuffNames[kind];
    }
}

TEST(EncounterBuffTable, TheShrineDrawsByWeightAndSkipsKindsTakenUp) {
    engine::Resources shipped(FURY_TEST_DATA_DIR);
    std::vector<EncounterBuffRow> rows = run::ReadEncounterBuffs(shipped);
    for (EncounterBuffRow& row : rows) {
        // With equal weights a roll is simply the position among the eligible rows, so each
        // scripted number can be read off as a kind.
        row.weight = 1;
        row.count = 1;
    }
    // Kind 2 may be taken twice, so it is used up only when the taken list holds it two times.
    rows[2].count = 2;
    // r walks the eligible rows in table order: with kinds 0 and 1 taken up, r = 0 is kind 2.
    testing_run::FixedChance chance({0, 9, 0, 0, 1, 7});
    const std::vector<int> taken = {0, 1};
    EXPECT_EQ(run::SelectBuff(rows, taken, chance), 2);
    // Ten kinds are eligible, 2 to 11, so the highest roll, 9, lands on the last row.
    EXPECT_EQ(run::SelectBuff(rows, taken, chance), 11);
    // A kind drawn twice is drawn again until three differ.
    EXPECT_EQ(run::DrawBuffOffer(rows, taken, chance), (std::vector<int>{2, 3, 9}));
    // Two rolls went to the single picks and four to the offer: 0, 0, 1, 7 give kinds 2, 2, 3 and
    // 9, and the repeated 2 costs a roll.
    EXPECT_EQ(chance.Used(), 6u);
    // With every kind taken up, nothing is offered.
    std::vector<int> all;
    for (int kind = 0; kind < 12; ++kind) {
        all.push_back(kind);
    }
    all.push_back(2);
    // The empty list turns a roll into a failure, so this also shows that nothing is rolled when
    // no kind is eligible.
    testing_run::FixedChance none({});
    EXPECT_EQ(run::SelectBuff(rows, all, none), -1);
    EXPECT_TRUE(run::DrawBuffOffer(rows, all, none).empty());
    // Only two kinds left: the offer gives up after 1001 draws.
    std::vector<int> twoLeft(all.begin() + 2, all.end() - 1);
    twoLeft.push_back(2);
    std::vector<int> draws(1001, 0);
    // The first two rolls find kinds 0 and 1, and the 999 zeros after them repeat kind 0. The two
    // that were found are dropped rather than offered as a short list.
    draws[1] = 1;
    testing_run::FixedChance two(draws);
    EXPECT_TRUE(run::DrawBuffOffer(rows, twoLeft, two).empty());
    EXPECT_EQ(two.Used(), 1001u);
}

}  // namespace
