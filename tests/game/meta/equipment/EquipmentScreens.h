#pragma once
// The shipped equipment and draw screens on the real content, headless, with the program's
// services over an in-memory store: a scene opens as a scene button would load it, and a
// button is pressed by a finger's tap on the middle of where the screen draws it, so a
// button that is hidden or covered by another widget fails as it would fail a player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Services.h"
#include "engine/core/Content.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITap.h"
#include "engine/ui/UIWidget.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/RecordCheck.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"

namespace test {

class EquipmentScreens : public testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60;
    static constexpr const char* kDraw = "WeaponDrawScreen/Controls";
    static constexpr const char* kUi = "EquipmentScreen/UI";

    // Where a slot was filled: category, slot and weapon number.
    struct Drawn {
        int category = -1;
        int slot = -1;
        int weapon = 0;
    };

    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        previousHost_ = engine::Host::Use(std::make_unique<engine::RecordingHost>());
        savedContent_ = engine::ContentDir();
        engine::SetContentDir(BULWARK_CONTENT_DIR);
        engine::Screen::SetSize(width_, height_);
        engine::Touches::Reset();
        engine::Random::Seed(5);
        engine::DebugLog::Clear();
    }
    void TearDown() override {
        world_.reset();
        engine::Touches::Reset();
        engine::Screen::SetSize(1280, 720);
        engine::SetContentDir(savedContent_);
        engine::Host::Use(std::move(previousHost_));
        engine::Prefs::Use(std::move(previousStore_));
    }

    // The record as the screens find it in the store, enciphered as the game stores it; only
    // a record the game itself would take (the record check at start).
    static void Store(const GameData& record) {
        ASSERT_EQ(RecordProblemText(record), "") << "not a record the game could hold";
        SafeStorePro2::Init(kStorePassphrase);
        ASSERT_TRUE(SafeStorePro2::SetClass(pref::kgameData, record));
    }

    // Starts the game in `scene` (its first frames run), as a scene button would load it.
    void Open(const std::string& scene) {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        app::InstallServices(*world_, app::ServiceOptions{true, nullptr});
        ASSERT_TRUE(world_->scenes().LoadNow(scene)) << scene;
        Frames(3);
    }
    // Leaves the screen; what it changed is in the store.
    GameData Close() {
        const GameData record = DataManager::Instance()->gameData;
        world_.reset();
        return record;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kStep);
    }
    GameData& Record() { return DataManager::Instance()->gameData; }

    engine::SceneObject* At(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::Handle<engine::SceneObject> root = world_->Find(path.substr(0, slash));
        if (!root) return nullptr;
        if (slash == std::string::npos) return root.Get();
        engine::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->sceneObject() : nullptr;
    }
    std::string Text(const std::string& path) {
        engine::SceneObject* o = At(path);
        engine::UILabel* label = o ? o->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "(no label at " + path + ")";
    }
    // A finger's tap on the middle of the button at `path`, where the screen draws it; false
    // when the button is not on the screen.
    bool Tap(const std::string& path) {
        engine::SceneObject* o = At(path);
        engine::UIWidget* widget = o ? o->GetComponent<engine::UIWidget>() : nullptr;
        if (!widget || !widget->IsVisible()) {
            ADD_FAILURE() << "no button on the screen at " << path;
            return false;
        }
        engine::Tap(engine::TapPoint(*widget));
        Frames(2);
        return true;
    }

    // The first slot that holds a weapon in `after` and none in `before`.
    static Drawn NewWeapon(const GameData& before, const GameData& after) {
        const GameData::Slots* b[] = {&before.WeaponInven_1, &before.WeaponInven_2,
                                      &before.WeaponInven_3, &before.WeaponInven_4};
        const GameData::Slots* a[] = {&after.WeaponInven_1, &after.WeaponInven_2,
                                      &after.WeaponInven_3, &after.WeaponInven_4};
        for (int c = 0; c < 4; ++c)
            for (std::size_t k = 0; k < a[c]->size(); ++k)
                if ((*a[c])[k].WeaponNum != 0 && (*b[c])[k].WeaponNum == 0)
                    return {c, static_cast<int>(k), (*a[c])[k].WeaponNum};
        return {};
    }
    static const GameData::Slots& Inventory(const GameData& r, int category) {
        const GameData::Slots* all[] = {&r.WeaponInven_1, &r.WeaponInven_2, &r.WeaponInven_3,
                                        &r.WeaponInven_4};
        return *all[category];
    }

    // On the weapon screen: the category's side tab, then the slot (paging to it).
    void SelectSlot(int category, int slot) {
        Tap(std::string(kUi) + "/Side/Weapons/Tab" + std::to_string(category));
        const int page = slot / 12;  // twelve slot buttons a page
        for (int p = 0; p < page; ++p) Tap(std::string(kUi) + "/Grids/Pager/Right");
        Tap(std::string(kUi) + "/Grids/Frame/Weapons/Page" + std::to_string(page) + "/Slot" +
            std::to_string(slot));
    }
    std::string WeaponPanel(const char* what) {
        return Text(std::string(kUi) + "/Infor/Weapon/" + what);
    }

    int width_ = 1280, height_ = 720;  // window pixels; set before SetUp
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PrefsBackend> previousStore_;
    std::unique_ptr<engine::Host> previousHost_;
    std::string savedContent_;
};

}  // namespace test
