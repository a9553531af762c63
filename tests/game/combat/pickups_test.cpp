// Pickups: the first second, the magnet flight, what each kind adds to the battle.
#include "engine/physics/Collider.h"
#include "game/combat/pickups/Item_Box.h"
#include "tests/game/combat/BattleWorld.h"

namespace {

// Builds the player's side of a pickup: a PlayerPos object for items to fly to, and one trigger
// box for each of the two tags. Tests pass these boxes to OnTriggerEnter themselves, so they
// choose the moment of contact.
class PickupTest : public test::BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        playerPos_ = world_.CreateObject("PlayerPos");
        playerPos_->transform().localPosition = {0, 1, 0};
        mag_ = Zone(kTagMag);
        eat_ = Zone(kTagItemEatBox);
    }
    // The tag doubles as the object's name, and the returned collider is what a test hands to
    // OnTriggerEnter.
    engine::BoxCollider* Zone(const char* tag) {
        engine::SceneObject* o = world_.CreateObject(tag);
        o->tag = tag;
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->isTrigger = true;
        return c;
    }
    // The default spot is level with PlayerPos at {0, 1, 0}, so an untouched item lies exactly 4
    // units away.
    Item_Box* Drop(const char* name, engine::Vec3 at = {4, 1, 0}) {
        engine::SceneObject* o = world_.Instantiate(Load(std::string("combat/pickups/") + name), at,
                                                    engine::kIdentityQuat);
        return o->GetComponent<Item_Box>();
    }

    engine::SceneObject* playerPos_ = nullptr;
    engine::BoxCollider* mag_ = nullptr;
    engine::BoxCollider* eat_ = nullptr;
};

}  // namespace

TEST_F(PickupTest, contacts_in_the_first_second_are_ignored) {
    Item_Box* gem = Drop("Gem");
    Run(0.9f);
    gem->OnTriggerEnter(*mag_);
    gem->OnTriggerEnter(*eat_);
    EXPECT_FALSE(gem->magnet);
    EXPECT_EQ(battle_->getgem, 0);
    // 0.9 + 0.12 = 1.02 s, just past the wait; the other tests run 1.02 s for the same reason.
    Run(0.12f);
    EXPECT_TRUE(gem->ACTIVE_THIS);
    gem->OnTriggerEnter(*eat_);  // straight into the collection zone: collected at once
    EXPECT_EQ(battle_->getgem, 1);
    EXPECT_TRUE(engine::DebugLog::Contains("GET ITEM"));
    world_.Frame(kFrame);
    EXPECT_EQ(Count("Gem"), 0);
}

TEST_F(PickupTest, the_magnet_zone_starts_a_flight_that_covers_a_share_of_the_way_each_frame) {
    Item_Box* gold = Drop("Gold");
    Run(1.02f);
    gold->OnTriggerEnter(*mag_);
    EXPECT_TRUE(gold->magnet);
    const float before =
        glm::distance(gold->transform().position(), playerPos_->transform().position());
    world_.Frame(kFrame);
    const float after =
        glm::distance(gold->transform().position(), playerPos_->transform().position());
    // Timer is the share covered in one frame: from 4 units, a share of 0.1 would leave 3.6.
    EXPECT_NEAR(after, before * (1 - gold->timer), 1e-4f);
    EXPECT_EQ(gold->pos, playerPos_->transform().position());
}

TEST_F(PickupTest, EVERY_MAG_flies_from_the_first_frame_but_waits_its_second_to_be_collected) {
    Item_Box* soul = Drop("Soul_1");
    soul->EVERY_MAG = true;
    // Set by hand, so the flight needs no contact with the magnet zone.
    soul->magnet = true;
    world_.Frame(kFrame);
    EXPECT_LT(glm::distance(soul->transform().position(), playerPos_->transform().position()),
              4.0f);
    // This contact falls within the first second and must add nothing yet; the test makes no
    // second call, so the later collection has to come from running frames.
    soul->OnTriggerEnter(*eat_);
    EXPECT_EQ(battle_->getskinmat[5], 0);
    // Arrived inside the collection zone, it is taken there once its second is over.
    Run(1.0f);
    EXPECT_EQ(battle_->getskinmat[5], 3);  // a soul of the first souls-only outfit is worth 3
}

TEST_F(PickupTest, each_kind_adds_its_content_to_the_battle) {
    battle_->State_Weapon = 1;
    // Slot 1 is in hand, so ammo adds 30 / 4 = 7 in whole numbers, 90 to 97. The sizes differ so
    // that using another slot's magazine would give another sum.
    battle_->CLIP = {3, 30, 8, 2};
    battle_->CLIP_MAX = {9, 90, 24, 6};
    const char* kinds[] = {"Gold",     "Gem",  "BlockGray", "BlockGold", "BoxNormal",
                           "BoxMagic", "Ammo", "Key",       "Soul_0"};
    for (const char* name : kinds) {
        Item_Box* item = Drop(name);
        if (std::string(name) == "Key") item->ItemNum = 5;  // a key is always one
        Run(1.02f);
        item->OnTriggerEnter(*eat_);
    }
    // Gold is counted in CurrentBattle(), the other pickups in battle_.
    EXPECT_EQ(CurrentBattle().GetGold, 10);
    EXPECT_EQ(battle_->getgem, 1);
    EXPECT_EQ(battle_->getmat, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(battle_->getbox, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(battle_->CLIP_MAX[1], 97);  // 30 / 4 more for the weapon in hand
    EXPECT_EQ(battle_->getkey, 1);
    EXPECT_EQ(battle_->getskinmat[0], 1);

    battle_->State_Weapon = 0;  // a magazine of 3 gives nothing
    Item_Box* ammo = Drop("Ammo");
    Run(1.02f);
    ammo->OnTriggerEnter(*eat_);
    EXPECT_EQ(battle_->CLIP_MAX[0], 9);

    Item_Box* odd = Drop("Gem");
    odd->TypeThis = 42;  // unknown: removed without effect
    Run(1.02f);
    odd->OnTriggerEnter(*eat_);
    world_.Frame(kFrame);
    // The 1 is the gem collected in the loop; crediting the altered one as a gem would make it 2.
    EXPECT_EQ(battle_->getgem, 1);
    EXPECT_EQ(Count("Gem"), 0);
}
