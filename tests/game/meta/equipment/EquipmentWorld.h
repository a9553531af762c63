#pragma once
// The equipment and draw screens' test world: the meta world with the shipped message and
// sound service over a null audio backend, and a table owner whose weapon and skin rows the
// test writes (the owner is disabled so its first frame never loads the files over them).
#include <memory>
#include <string>

#include "engine/audio/NullAudio.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/tables/TableConstants.h"
#include "tests/game/meta/MetaWorld.h"

namespace test {

class EquipmentWorld : public MetaWorld {
protected:
    void SetUp() override {
        MetaWorld::SetUp();
        audio_ = world_->AddService(std::make_unique<engine::NullAudio>());
        AddEffects();
        tables_ = Make<DataTableManager>("Tables");
        tables_->enabled = false;
        CopyShippedTexts(*tables_);
        // Every inventory starts empty, whatever the first run put in.
        for (auto* slots : {&Record().WeaponInven_1, &Record().WeaponInven_2,
                            &Record().WeaponInven_3, &Record().WeaponInven_4})
            for (auto& slot : *slots) slot = {};
    }

    GameData& Record() { return DataManager::Instance()->gameData; }

    void AddWeapon(int category, int id, int rarity, int damage = 40, float interval = 0.5f,
                   int clip = 30) {
        RefWeapon w;
        w.ITEM_NAME = "W" + std::to_string(category) + "_" + std::to_string(id);
        w.ITEM_RARITY = static_cast<std::uint8_t>(rarity);
        w.ITEM_DAMAGE = damage;
        w.ITEM_ATSPEED = interval;
        w.ITEM_CLIP = clip;
        TableSet::WeaponTable* tables[] = {&tables_->refWeapon_1, &tables_->refWeapon_2,
                                           &tables_->refWeapon_3, &tables_->refWeapon_4};
        (*tables[category])[id] = w;
    }
    void AddSkin(int part, int index, int hp, int shield, int speed, int priceType, int price,
                 int upgrade = 100) {
        RefSkin s;
        s.ITEM_NAME = "S" + std::to_string(part) + "_" + std::to_string(index);
        s.ITEM_HP = hp;
        s.ITEM_SHIELD = shield;
        s.ITEM_MOVESPEED = speed;
        s.PRICE_TYPE = static_cast<std::uint8_t>(priceType);
        s.BUY_PRICE = price;
        s.UPGRADE_PRICE = upgrade;
        tables_->refSkin[tables::SkinId(part, index)] = s;
    }
    // How often interface sound `clip` ("ui_click", "ui_success", "ui_refusal", "ui_equip")
    // played since the last clear.
    int Sounds(const char* clip) const { return audio_->CountPlayed(clip); }

    engine::NullAudio* audio_ = nullptr;
    DataTableManager* tables_ = nullptr;
};

}  // namespace test
