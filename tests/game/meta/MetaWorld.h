#pragma once
// A headless world for the screens between battles: an in-memory store, the fixture scenes
// of tests/fixtures/meta (empty scenes named as the game names them), a recording host, and
// the scene "Home" loaded. Components are built in code on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/data/DataTableManager.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/feedback/MessagePopup.h"

namespace test {

class MetaWorld : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        savedContent_ = engine::ContentDir();
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
        auto recording = std::make_unique<engine::RecordingHost>();
        host_ = recording.get();
        previousHost_ = engine::Host::Use(std::move(recording));
        engine::DebugLog::Clear();
        engine::Input::Reset();
        engine::Random::Seed(3);
        NewWorld();
    }
    void TearDown() override {
        world_.reset();
        engine::Time::timeScale = 1;
        engine::Input::Reset();
        engine::Host::Use(std::move(previousHost_));
        engine::SetContentDir(savedContent_);
        engine::Prefs::Use(std::move(previousStore_));
    }

    // A fresh world (a new run of the game) over the same store, in scene "Home".
    void NewWorld() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        ASSERT_TRUE(world_->scenes().LoadNow("Home"));
    }
    void Frame(float dt = 1.0f / 60) { world_->Frame(dt); }
    // Frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 1.0f / 60) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void PressBack() {
        engine::Input::TapKey(engine::Key::Escape);
        Frame();
    }
    std::string Scene() const { return world_->ActiveSceneName(); }
    template <class T>
    T* Make(const std::string& name = "Screen") {
        return world_->CreateObject(name)->AddComponent<T>();
    }

    // The shipped message and sound service, so that system messages show, and a table owner
    // with the shipped texts (unless one is live), since every message is a table text.
    void AddEffects() {
        engine::SetContentDir(BULWARK_CONTENT_DIR);
        engine::Template t = engine::Template::Load("feedback/EffectManager");
        if (t) world_->Instantiate(t);  // its popup templates are read as it is built
        if (!DataTableManager::Instance) {
            auto* tables = Make<DataTableManager>("Texts");
            tables->enabled = false;  // no first-frame load: the texts are put in here
            CopyShippedTexts(*tables);
        }
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
        ASSERT_TRUE(t);
    }
    // The shipped UI and information texts into `tables`.
    static void CopyShippedTexts(TableSet& tables) {
        TableSet shipped;
        ASSERT_TRUE(shipped.LoadFromDirectory(BULWARK_CONTENT_DIR));
        tables.refLanguage = shipped.refLanguage;
        tables.refInforText = shipped.refInforText;
    }
    // The newest system message on screen, or "".
    std::string LastMessage() const {
        const std::vector<std::string> shown = ShownSystemMessages(*world_);
        return shown.empty() ? "" : shown.back();
    }

    std::unique_ptr<engine::World> world_;
    engine::RecordingHost* host_ = nullptr;
    std::unique_ptr<engine::Host> previousHost_;
    std::unique_ptr<engine::PrefsBackend> previousStore_;
    std::string savedContent_;
};

}  // namespace test
