// The player's weapons: attack timing, ammunition, clips and reloads, and the area and beam hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DudeFixture.h"
#include "support/SoundSpy.h"
#include "support/SplatterSpy.h"

namespace {
class DudeCombatTest : public DudeFixture {
  protected:
    static InventoryItem& hold(int weapon, int ammo = 100) {
        InventoryItem& item = dude.inventory.items[weapon];
        item.owned = true;
        if (item.usesAmmo) item.ammo = ammo;
        dude.inventory.current = weapon;
        return item;
    }
    // Runs frames of `step` ms until the attack is over; returns the ms it took.
    static int finishAttack(int step = 5) {
        int ms = 0;
        while (dude.attacking && ms < 5000) {
            frame(step);
            ms += step;
        }
        return ms;
    }
    static Zombie& zombieOnCell(int slot, int col, int row) {
        return zombieAt(slot, col, row, static_cast<float>(worldGrid[col][row].screenX),
                        static_cast<float>(worldGrid[col][row].screenY));
    }
};

TEST_F(DudeCombatTest, EachWeaponsCooldownAmmunitionAndClip) {
    struct Case {
        int weapon;
        int periodMs;
        int attacksPerClip; // 0: no clip
        int hitMs;          // about when the hit lands after the attack starts
    };
    const Case cases[] = {
        {INV_FIST, 300, 0, 254},       {INV_BASEBALL, 300, 0, 254}, {INV_CHAINSAW, 80, 0, 55},
        {INV_HANDGUN, 250, 10, 128},   {INV_KATANA, 200, 0, 136},   {INV_SHOTGUN, 900, 0, 100},
        {INV_FLAMETHROWER, 80, 0, 42}, {INV_MOLITOV, 300, 0, 254},  {INV_UZI, 80, 24, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dude.inventory.items[c.weapon].name);
        SetUp();
        userState.autoReloadEnabled = false;
        InventoryItem& item = hold(c.weapon);
        int ammoBefore = item.ammo;

        // The hit (and the ammunition it spends) lands at the hit frame, not at the start.
        dude.attack(30, 40);
        ASSERT_TRUE(dude.attacking);
        int ms = 0;
        while (item.ammo == ammoBefore && dude.attacking && ms < 2000) {
            frame(2);
            ms += 2;
        }
        if (item.usesAmmo) {
            EXPECT_EQ(item.ammo, ammoBefore - 1);
            EXPECT_NEAR(ms, c.hitMs, 6);
        } else {
            EXPECT_EQ(item.ammo, -1);
        }
        finishAttack();

        // Stopped early (a released trigger), the weapon still waits for its period.
        int32_t start = readGameClock();
        dude.attack(30, 40);
        ASSERT_TRUE(dude.attacking);
        dude.stopAttack();
        ManualClock::advance(c.periodMs - 1);
        dude.attack(30, 40);
        EXPECT_FALSE(dude.attacking) << "ready after " << readGameClock() - start;
        ManualClock::advance(2);
        dude.attack(30, 40);
        EXPECT_TRUE(dude.attacking);
        dude.stopAttack();

        // A clip allows one attack more than its size; then the empty click until a reload.
        dude.shotsSinceReload = 0;
        int attacks = 0;
        for (int i = 0; i < 30; ++i) {
            ManualClock::advance(c.periodMs + 1);
            dude.attack(30, 40);
            if (!dude.attacking) break;
            ++attacks;
            dude.stopAttack();
        }
        EXPECT_EQ(attacks, c.attacksPerClip ? c.attacksPerClip : 30);
    }
}

TEST_F(DudeCombatTest, EmptyWeaponOnlyClicks) {
    hold(INV_SHOTGUN, 0);
    dude.attackFrame = 3;
    dude.attack(30, 40);
    EXPECT_FALSE(dude.attacking);
    EXPECT_EQ(dude.attackFrame, 0.0f);
}

TEST_F(DudeCombatTest, AutoReloadPausesTheWeapon800ms) {
    hold(INV_HANDGUN);
    dude.shotsSinceReload = 11; // the clip is spent
    dude.attack(30, 40);
    EXPECT_FALSE(dude.attacking);
    EXPECT_TRUE(dude.reloading);
    EXPECT_EQ(dude.shotsSinceReload, 0);
    frame(400);
    dude.attack(30, 40);
    EXPECT_FALSE(dude.attacking);
    frame(401);
    EXPECT_FALSE(dude.reloading);
    dude.attack(30, 40);
    EXPECT_TRUE(dude.attacking);
    EXPECT_EQ(dude.shotsSinceReload, 1);
}

TEST_F(DudeCombatTest, ReloadNeedsAShotAndTheCountBelongsToThePlayer) {
    hold(INV_KATANA);
    dude.reload();
    EXPECT_FALSE(dude.reloading);
    // Shots counted with the handgun, then the wheel picks the bat: the bat can be "reloaded".
    hold(INV_HANDGUN);
    dude.attack(30, 40);
    finishAttack();
    dude.inventory.items[INV_BASEBALL].owned = true;
    dude.inventory.selectWeapon(INV_BASEBALL);
    dude.reload();
    EXPECT_TRUE(dude.reloading);
    ManualClock::advance(500);
    dude.attack(30, 40);
    EXPECT_FALSE(dude.attacking);
}

TEST_F(DudeCombatTest, AnAttackWhoseAnimationEndsBeforeTheHitFrameIsSeenDoesNotLand) {
    InventoryItem& saw = hold(INV_CHAINSAW, 10);
    dude.attack(30, 40);
    frame(100); // past the whole 80 ms animation in one frame
    EXPECT_FALSE(dude.attacking);
    EXPECT_EQ(saw.ammo, 10);
}

TEST_F(DudeCombatTest, AreaHitDamageDropsForEachSurvivorButNeverBelowFive) {
    struct Case {
        int weapon, damage;
        std::vector<int> expected; // per zombie, nearest first
    };
    const Case cases[] = {
        {INV_KATANA, 40, {40, 36, 32}},
        {INV_FIST, 12, {12, 8, 5, 5}},
        {INV_MOLITOV, 40, {40, 40, 40}}, // a blast hits everyone alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        SetUp();
        hold(c.weapon);
        std::vector<Zombie*> zombies;
        for (size_t i = 0; i < c.expected.size(); ++i)
            zombies.push_back(&zombieOnCell(static_cast<int>(i), 21 + static_cast<int>(i), 40));
        Zombie& far = zombieOnCell(9, 25, 40); // 80 px from the centre
        dude.hitArea(c.damage, dude.x, dude.y, 70, false);
        for (size_t i = 0; i < zombies.size(); ++i)
            EXPECT_EQ(damageTaken(*zombies[i]), c.expected[i]) << i;
        EXPECT_EQ(damageTaken(far), 0);
        EXPECT_EQ(dude.hitZombieCount, 0);
    }
}

TEST_F(DudeCombatTest, AreaHitBreaksTilesInItsRadiusAndEachCellOnlyOnceIn50ms) {
    hold(INV_BASEBALL);
    dude.hitArea(22, dude.x, dude.y, 20, false);
    EXPECT_EQ(worldGrid[21][40].hitCount, 1); // 16 px away
    EXPECT_EQ(worldGrid[22][40].hitCount, 0); // 32 px away
    Zombie& z = zombieOnCell(0, 21, 40);
    ManualClock::advance(50);
    dude.hitArea(22, dude.x, dude.y, 20, false);
    EXPECT_EQ(worldGrid[21][40].hitCount, 1);
    EXPECT_EQ(damageTaken(z), 0);
    ManualClock::advance(1);
    dude.hitArea(22, dude.x, dude.y, 20, false);
    EXPECT_EQ(worldGrid[21][40].hitCount, 2);
    EXPECT_EQ(damageTaken(z), 22);
}

TEST_F(DudeCombatTest, MeleeBlowStopsAtAWallButBlastsAndTilesGoOn) {
    setHeight(21, 40, 20); // a wall between the player (20, 40) and the zombie (22, 40)
    for (int weapon : {INV_KATANA, INV_MOLITOV}) {
        SCOPED_TRACE(weapon);
        ManualClock::advance(100);
        hold(weapon);
        Zombie& z = zombieOnCell(0, 22, 40);
        z.health = 10000;
        int before = worldGrid[22][40].hitCount;
        dude.hitArea(40, 352.0f, 164.0f, 30, false);
        EXPECT_EQ(worldGrid[22][40].hitCount, before + 1);
        EXPECT_EQ(damageTaken(z), weapon == INV_KATANA ? 0 : 40);
    }
}

TEST_F(DudeCombatTest, PickupsMultiplyDamageAndBerserkBlastReachesItsWholeBox) {
    hold(INV_KATANA);
    Zombie& near = zombieOnCell(0, 21, 40);
    dude.powerup = PWR_DAMAGE_X3;
    dude.hitArea(10, dude.x, dude.y, 20, false);
    EXPECT_EQ(damageTaken(near), 30);

    // The car blast under berserk lists over 3000 cells; the far side of it is hit as well.
    ManualClock::advance(100);
    hold(INV_MOLITOV);
    dude.powerup = PWR_BERSERK;
    Zombie& distant = zombieOnCell(1, 65, 50);
    Zombie& outside = zombieOnCell(2, 75, 50);
    float cx = static_cast<float>(worldGrid[50][50].screenX),
          cy = static_cast<float>(worldGrid[50][50].screenY);
    dude.hitArea(340, cx, cy, 100, false, true);
    EXPECT_EQ(damageTaken(distant), 340 * 3);
    EXPECT_TRUE(distant.onFire); // berserk makes the blast burn
    EXPECT_EQ(damageTaken(outside), 0);
    EXPECT_EQ(worldGrid[68][50].hitCount, 1);
    EXPECT_EQ(hitCellCount, 0);
}

TEST_F(DudeCombatTest, BeamHitsZombiesInItsWidthWithTenLessForEachOne) {
    Zombie& first = zombieOnCell(0, 25, 40);
    Zombie& second = zombieOnCell(1, 30, 40);
    Zombie& third = zombieOnCell(2, 35, 40);
    Zombie& beside = zombieAt(3, 30, 42, static_cast<float>(worldGrid[30][42].screenX), 176.0f); // 12 px off
    Zombie& beyond = zombieOnCell(4, 45, 40);
    dude.rangedHit(40, 20, 40, 40, 40, 10);
    EXPECT_EQ(damageTaken(first), 40);
    EXPECT_EQ(damageTaken(second), 30);
    EXPECT_EQ(damageTaken(third), 20);
    EXPECT_EQ(damageTaken(beside), 0);
    EXPECT_EQ(damageTaken(beyond), 0);
    EXPECT_EQ(hitCellCount, 0);
    EXPECT_EQ(dude.hitZombieCount, 0);
}

TEST_F(DudeCombatTest, BeamBreaksAtMostOneTileForEveryFiveDamage) {
    struct Case {
        int damage, tiles;
    };
    for (Case c : {Case{25, 5}, Case{120, 24}, Case{4, 0}, Case{1000, 40}}) {
        SCOPED_TRACE(c.damage);
        SetUp();
        for (int col = 21; col <= 60; ++col)
            worldGrid[col][40].hasTiles = 1;
        worldGrid[50][38].hasTiles = 1; // listed, but 8 px above a beam of half-width 5
        dude.rangedHit(c.damage, 20, 40, 60, 40, 5);
        int broken = 0;
        for (int col = 21; col <= 60; ++col)
            broken += worldGrid[col][40].hitCount;
        EXPECT_EQ(broken, c.tiles);
        if (c.tiles) {
            EXPECT_EQ(worldGrid[21][40].hitCount, 1); // nearest first
        }
        EXPECT_EQ(worldGrid[50][38].hitCount, 0);
    }
}

TEST_F(DudeCombatTest, LongBeamStopsListingCellsWhenTheSharedListIsFull) {
    // 96 cells on the line would list 2016 cells; the list holds 1000.
    worldGrid[10][10].hasTiles = 1;
    worldGrid[80][80].hasTiles = 1;
    Zombie& nearEnd = zombieOnCell(0, 90, 90);
    dude.rangedHit(1000, 3, 3, 98, 98, 10);
    EXPECT_EQ(worldGrid[10][10].hitCount, 1);
    EXPECT_EQ(worldGrid[80][80].hitCount, 0);
    EXPECT_EQ(damageTaken(nearEnd), 0);
    EXPECT_EQ(hitCellCount, 0);
}

TEST_F(DudeCombatTest, BeamAtThePlayersOwnCellHitsOnlyWithinItsHalfWidth) {
    Zombie& onCell = zombieOnCell(0, 20, 40);
    Zombie& next = zombieOnCell(1, 21, 40); // 16 px away
    dude.rangedHit(40, 20, 40, 20, 40, 10);
    EXPECT_EQ(damageTaken(onCell), 40);
    EXPECT_EQ(damageTaken(next), 0);
}

TEST_F(DudeCombatTest, GunshotCarriesFifteenCellsPastTheMouseOnlyInsideThePlayArea) {
    for (bool inside : {true, false}) {
        SCOPED_TRACE(inside);
        SetUp();
        hold(INV_HANDGUN);
        Zombie& target = zombieOnCell(0, 35, 40); // ten cells past the mouse
        aimAt(25, 40);
        if (!inside) mouseWorldY = playMaxY + 5; // the cell stays, the point leaves the area
        dude.attack(25, 40);
        finishAttack();
        EXPECT_EQ(damageTaken(target), inside ? 40 : 0);
    }
}

TEST_F(DudeCombatTest, PunchKnocksOneLooseTileOffOnTheOfficeTileSet) {
    tileDefs[5].destructible = 1;
    tileDefs[6].destructible = 0;
    for (const char* set : {"tiles.png", "lab.png"}) {
        SCOPED_TRACE(set);
        SetUp();
        worldManager.tileset = set;
        worldGrid[20][38].addTile(6); // not loose: skipped
        worldGrid[20][39].addTile(5);
        worldGrid[21][40].addTile(5);
        hold(INV_FIST);
        dude.attack(30, 40);
        finishAttack();
        bool office = std::string(set) == "tiles.png";
        EXPECT_EQ(worldGrid[20][38].tileCount, 1);
        EXPECT_EQ(worldGrid[20][39].tileCount, office ? 0 : 1);
        EXPECT_EQ(worldGrid[21][40].tileCount, 1); // at most one tile per blow
    }
}

TEST_F(DudeCombatTest, MouseCellOutsideTheGridIsKeptInsideAtTheHitFrame) {
    hold(INV_MOLITOV);
    mouseCellX = 250;
    mouseCellY = -40;
    dude.attack(0, 0);
    finishAttack();
    EXPECT_EQ(dude.inventory.items[INV_MOLITOV].ammo, 99);
}
// The same, with the effects heard and the splatters stamped recorded.
class DudeCombatEffectsTest : public DudeCombatTest {
  protected:
    void SetUp() override {
        DudeCombatTest::SetUp();
        SoundSpy::install();
        SplatterSpy::install();
    }
    void TearDown() override {
        SoundSpy::uninstall();
        flashlight = false;
        dude.drunk = false;
        DudeCombatTest::TearDown();
    }
};

// An attack starts with its weapon's sound; the guns flash a muzzle splatter on the player's cell.
// The chainsaw and the flamethrower sound through their loops instead.
TEST_F(DudeCombatEffectsTest, EachWeaponsAttackIsHeardAndTheGunsFlash) {
    struct Case {
        int weapon;
        bool drunk;
        const char* sound; // nullptr: none
        const char* muzzle;
    } cases[] = {
        {INV_FIST, false, "swing", nullptr},        {INV_FIST, true, "puke", nullptr},
        {INV_BASEBALL, false, "swing", nullptr},    {INV_MOLITOV, false, "swing", nullptr},
        {INV_KATANA, false, "blade", nullptr},      {INV_HANDGUN, false, "handgun", "handgun"},
        {INV_SHOTGUN, false, "shotgun", "shotgun"}, {INV_UZI, false, "uzi", "handgun"},
        {INV_CHAINSAW, false, nullptr, nullptr},    {INV_FLAMETHROWER, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << dude.inventory.items[c.weapon].name << (c.drunk ? " drunk" : ""));
        SetUp();
        hold(c.weapon);
        dude.drunk = c.drunk;
        dude.attack(30, 40);
        ASSERT_TRUE(dude.attacking);
        EXPECT_EQ(SoundSpy::heard(),
                  c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        std::vector<Stamp> muzzle;
        if (c.muzzle) muzzle.push_back({dude.gridX, dude.gridY, c.muzzle});
        EXPECT_EQ(SplatterSpy::stamped(), muzzle);
    }
}

// A blow that lands on a zombie sounds by the weapon in hand after the zombie's own cry; the
// chainsaw also bleeds once more on the zombie's cell.
TEST_F(DudeCombatEffectsTest, BlowsSoundByTheWeaponInHand) {
    struct Case {
        int weapon;
        const char* sound; // after the zombie's "zombie-hurt"; nullptr: none
        int blood;         // on the zombie's cell: its own 4, and the chainsaw's
    } cases[] = {
        {INV_FIST, "punch", 4},    {INV_BASEBALL, "bball", 4}, {INV_CHAINSAW, "squish", 5},
        {INV_KATANA, "squish", 4}, {INV_SHOTGUN, nullptr, 4},  {INV_MOLITOV, nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dude.inventory.items[c.weapon].name);
        SetUp();
        hold(c.weapon);
        Zombie& z = zombieOnCell(0, 21, 40);
        dude.hitArea(10, z.x, z.y, 10, false);
        ASSERT_EQ(damageTaken(z), 10);
        std::vector<std::string> heard{"zombie-hurt"};
        if (c.sound) heard.push_back(c.sound);
        EXPECT_EQ(SoundSpy::heard(), heard);
        EXPECT_EQ(SplatterSpy::kindsOn(21, 40), std::vector<std::string>(c.blood, "blood"));
    }
}

// On a dark level each shot lifts the darkness for a moment: by weapon, from how far and for how
// long it fades back in.
TEST_F(DudeCombatEffectsTest, ShotsLiftTheDarknessOnDarkLevels) {
    struct Case {
        int weapon;
        float from;
        int ms;
    } cases[] = {{INV_HANDGUN, 0.1f, 100},      {INV_UZI, 0.2f, 100}, {INV_SHOTGUN, 0.0f, 150},
                 {INV_FLAMETHROWER, 0.3f, 200}, {INV_FIST, -1, 0},    {INV_MOLITOV, -1, 0}};
    for (const Case& c : cases) {
        for (bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << dude.inventory.items[c.weapon].name << (dark ? " dark" : " lit"));
            SetUp();
            flashlight = dark;
            darknessTween = Tween{};
            darknessAlpha = 1.0f;
            hold(c.weapon);
            dude.landHit();
            bool lifted = dark && c.ms > 0;
            EXPECT_EQ(darknessTween.active != 0, lifted);
            if (lifted) {
                EXPECT_EQ(darknessTween.from, c.from);
                EXPECT_EQ(darknessTween.to, 1.0f);
                EXPECT_EQ(darknessTween.durationMs, c.ms);
            }
        }
    }
    projectileManager.cleanup();
}

// A weapon that cannot fire clicks: out of ammunition, or with its clip spent and the automatic
// reload off. With the automatic reload on, a spent clip reloads instead.
TEST_F(DudeCombatEffectsTest, AnEmptyWeaponOrASpentClipClicks) {
    struct Case {
        const char* what;
        int weapon, ammo, shotsSinceReload;
        bool autoReload;
        const char* heard;
    } cases[] = {
        {"no ammunition", INV_SHOTGUN, 0, 0, true, "empty"},
        {"spent clip", INV_HANDGUN, 100, 11, false, "empty"},
        {"spent clip, automatic reload", INV_HANDGUN, 100, 11, true, "reload"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        hold(c.weapon, c.ammo);
        userState.autoReloadEnabled = c.autoReload;
        dude.shotsSinceReload = c.shotsSinceReload;
        dude.attack(30, 40);
        EXPECT_FALSE(dude.attacking);
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{c.heard});
    }
}

// A reload is heard; without a shot since the last one nothing reloads and nothing is heard.
TEST_F(DudeCombatEffectsTest, AReloadIsHeard) {
    for (bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "after a shot" : "nothing shot");
        SetUp();
        hold(INV_HANDGUN);
        dude.shotsSinceReload = shot ? 1 : 0;
        dude.reload();
        EXPECT_EQ(dude.reloading, shot);
        EXPECT_EQ(SoundSpy::heard(), shot ? std::vector<std::string>{"reload"} : std::vector<std::string>{});
    }
}

// A blow that reaches the boss sounds by the weapon before the boss's own cry; on a drunk level the
// fist squishes first, and the punch, sharing the squish's 100 ms limit, is not heard.
TEST_F(DudeCombatEffectsTest, BlowsOnTheBossSoundByTheWeaponInHand) {
    struct Case {
        int weapon;
        bool drunk;
        std::vector<std::string> heard;
    } cases[] = {
        {INV_FIST, false, {"punch", "zombie-hurt"}},     {INV_FIST, true, {"squish", "zombie-hurt"}},
        {INV_BASEBALL, false, {"bball", "zombie-hurt"}}, {INV_CHAINSAW, false, {"squish", "zombie-hurt"}},
        {INV_KATANA, false, {"squish", "zombie-hurt"}},  {INV_UZI, false, {"zombie-hurt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << dude.inventory.items[c.weapon].name << (c.drunk ? " drunk" : ""));
        SetUp();
        hold(c.weapon);
        dude.drunk = c.drunk;
        boss = Boss();
        boss.active = boss.alive = true;
        boss.health = 1000;
        boss.cellX = 22;
        boss.cellY = 40;
        boss.x = static_cast<float>(worldGrid[22][40].screenX);
        boss.y = static_cast<float>(worldGrid[22][40].screenY);
        dude.hitArea(10, boss.x, boss.y, 10, false);
        EXPECT_EQ(boss.health, 990);
        EXPECT_EQ(SoundSpy::heard(), c.heard);
    }
    boss = Boss();
}

} // namespace
