#pragma once
// The row records of the seven reference tables. Plain records; the field order is the
// column order of the table files after the id (field 0). "byte" fields are uint8_t.
#include <cstdint>
#include <string>

// One weapon of one category (Weapon1.csv to Weapon4.csv), keyed by weapon number.
struct RefWeapon {
    std::string ITEM_NAME;
    std::uint8_t ITEM_RARITY = 0;    // grade 1 to 5: stars, prices, draw odds
    std::uint8_t ITEM_GTYPE1 = 0;    // animation set of the player holding it
    std::uint8_t ITEM_GTYPE2 = 0;    // fire mode 0 to 5, also picks the crosshair
    std::uint8_t ITEM_BTYPE1 = 0;    // projectile template index (modes 1, 5) or pellet count (4)
    std::int32_t ITEM_DAMAGE = 0;    // damage per shot before the level bonus
    float ITEM_ATSPEED = 0;          // seconds between shots
    std::int32_t ITEM_CLIP = 0;      // magazine size; grenades per battle for category 3
    std::int32_t ITEM_DPS = 0;       // range of the hitscan and melee rays in units
    std::uint8_t ITEM_SP_NUM = 0;    // 1: has a scope (zoom button)
    std::uint8_t ITEM_SP_VALUE = 0;  // scope field of view in degrees
    std::string ITEM_ETC;            // free text; read by no screen
};

// One armor skin (Skin.csv), keyed by 100 x part + 1 + skin index.
struct RefSkin {
    std::string ITEM_NAME;
    std::uint8_t ITEM_RARITY = 0;     // read by no screen
    std::int32_t ITEM_HP = 0;         // health bonus at level 0
    std::int32_t ITEM_SHIELD = 0;     // shield bonus at level 0
    std::int32_t ITEM_MOVESPEED = 0;  // move-speed bonus in percent at level 0
    std::uint8_t ITEM_SP = 0;         // read by no screen
    std::int32_t ITEM_SP_VALUE = 0;   // read by no screen
    std::uint8_t PRICE_TYPE = 0;      // 0 gold, 1 gems, 2 not for sale
    std::int32_t BUY_PRICE = 0;       // price; for part 0 also the souls that unlock the skin
    std::int32_t UPGRADE_PRICE = 0;   // base of the gold price of the next level
    std::string ITEM_ETC;             // free text; read by no screen
};

// One UI text in the ten languages (Language.csv), keyed by text id.
struct RefLanguage {
    std::string EN, KO, JP, CN, TI, IN, RU, VI, PO, GE;
};

// One information text (messages, loading tips) in the ten languages (InforText.csv).
struct RefInforText {
    std::string EN, KO, JP, CN, TI, IN, RU, VI, PO, GE;
};
