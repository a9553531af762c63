/*
 * Loads, checks, saves and restores the player's record, holding two copies in memory: the working
 * one that the game changes and the last one known to be stored. Start reads the store or sets up
 * a new record; later saves go through SaveData, which moves the stored copy forward on success
 * and falls back to it on failure. Reading goes through ReadStoredRecord, which accepts a record
 * only if it both decodes and passes the record check. Failures leave a text id in pendingNotice_,
 * which Update shows once the message service and the texts exist.
 */
#include "game/data/DataManager.h"

#include <imgui.h>

#include <cstdint>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/Prefs.h"
#include "game/data/DebugManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/RecordCheck.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/tables/TableSet.h"

// Init has to run before anything reads or writes the record, which Start does first.
void DataManager::Awake() {
    SafeStorePro2::Init(kStorePassphrase);
    sceneObject().KeepAcrossScenes();
}

void DataManager::Start() {
    stored_ = gameData;  // until something is stored, a failed save comes back to this
    bool unreadable = false;
    if (SafeStorePro2::HasKey(pref::kgameData)) {
        engine::Log("Data Load : 기존데이터");
        // On failure this call has already tried to copy the stored text aside and queued the
        // notice. That must come before the SaveData further down, which writes to the same key.
        if (std::optional<GameData> stored = ReadStoredRecord()) {
            gameData = std::move(*stored);
            stored_ = gameData;
            return;
        }
        unreadable = true;
    }
    // Only the first start-up scene creates a record; elsewhere it stays in memory, unsaved.
    if (ThisScene.empty() || world().ActiveSceneName() != ThisScene) return;

    SetUpNewRecord(gameData);
    gameData.playerName = CheckID();
    // After an unreadable record the player keeps the language they chose.
    if (!unreadable || !engine::Prefs::HasKey(pref::kLanguage)) CheckLanguage();
    SaveData();
    engine::Log("NotFound : gameData Key");
    engine::Log("Data Create : 데이터 생성");
    WriteFirstRunSettings(/*keepExisting=*/unreadable);
}

// Until every condition is met the notice stays pending and is tried again on the next update. The
// language is read when the text is shown, not when the failure happened.
void DataManager::Update() {
    // The start-up scene hands on to the next screen at once, taking its messages with it:
    // the notice waits for that screen.
    if (pendingNotice_ == 0 || !EffectManager::instance ||
        (!ThisScene.empty() && world().ActiveSceneName() == ThisScene))
        return;
    const TableSet* texts = RecordTables();
    if (!texts) return;
    EffectManager::instance->SystemMessage(
        texts->InforText(pendingNotice_, engine::Prefs::GetInt(pref::kLanguage)), 2);
    pendingNotice_ = 0;
}

bool DataManager::SaveData() { return SaveData({}); }

// The record and the extra keys succeed or fail together. After the first refusal the && chain
// skips the remaining writes and the commit, so the transaction leaves its block uncommitted.
bool DataManager::SaveData(const std::vector<engine::PrefEntry>& alongside) {
    engine::PrefsBackend& store = *engine::Prefs::Backend();
    bool stored;
    {
        engine::PrefsTransaction transaction;
        stored = SafeStorePro2::SetClass(pref::kgameData, gameData);
        for (const engine::PrefEntry& entry : alongside)
            stored = stored && store.Set(entry.key, entry.value);
        stored = stored && transaction.Commit();
    }
    if (stored) {
        // Only a committed record may become stored_, because a later failed save restores from
        // it.
        stored_ = gameData;
        return true;
    }
    const std::string why = store.LastWriteError();
    engine::Log("SaveData : the record was not stored (" +
                (why.empty() ? std::string("the store refused it") : why) +
                "); the game goes on with the record the store holds");
    // This undoes every change since the last successful save or load, not just the latest one:
    // with 500 coins stored and 200 spent since, a failed save shows 500 again.
    gameData = stored_;
    Tell(infor_text::kSaveFailed);
    return false;
}

// Changes in memory that were not saved are lost when the load succeeds. When it fails, both
// gameData and stored_ stay as they were.
void DataManager::LoadData() {
    if (!SafeStorePro2::HasKey(pref::kgameData)) {
        engine::Log("NotFound : gameData Key");
        return;
    }
    if (std::optional<GameData> stored = ReadStoredRecord()) {
        gameData = std::move(*stored);
        stored_ = gameData;
    }
}

// The received text is decoded and checked in a local variable, so a bad one never touches
// gameData.
bool DataManager::LoadData_Cloud(std::string intostringd_) {
    if (intostringd_.empty()) return true;
    std::optional<GameData> received =
        SafeStorePro2::GetClass_String<GameData>(pref::kgameData, intostringd_);
    const std::string problems = received ? RecordProblemText(*received) : std::string();
    if (!received || !problems.empty()) {
        engine::Log(
            "LoadData_Cloud : the received record " +
            (received ? "is not a sound record: " + problems : std::string("cannot be read")) +
            "; nothing changed");
        Tell(infor_text::kCloudRecordRefused);
        return false;
    }
    // If this save fails, SaveData puts the earlier stored record back, so the received one is not
    // kept in memory either.
    gameData = std::move(*received);
    return SaveData();
}

// `why` first carries the decoder's reason; if decoding worked it is replaced by the record
// check's findings, where an empty text means sound.
std::optional<GameData> DataManager::ReadStoredRecord() {
    std::string why;
    std::optional<GameData> stored = SafeStorePro2::GetClass<GameData>(pref::kgameData, &why);
    if (stored) {
        why = RecordProblemText(*stored);
        if (why.empty()) return stored;
        why = "it is not a sound record: " + why;
    }
    KeepUnreadableRecord(why);
    Tell(infor_text::kSavedRecordUnreadable);
    return std::nullopt;
}

// There is one slot: a newer notice replaces one that has not been shown yet.
void DataManager::Tell(int inforTextId) { pendingNotice_ = inforTextId; }

// An empty stored id counts as none. A draw of 4217 gives "4217Player", which is stored at once so
// that later calls return the same id.
std::string DataManager::CheckID() {
    UserID = engine::Prefs::GetString(pref::kUSERID);
    if (UserID.empty()) {
        UserID = std::to_string(engine::Random::Range(0, 1000000)) + "Player";
        engine::Prefs::SetString(pref::kUSERID, UserID);
    }
    return UserID;
}

// The device's language is only logged; it does not affect the choice.
void DataManager::CheckLanguage() {
    engine::Prefs::SetInt(pref::kLanguage, 3);
    engine::Log(engine::App::SystemLanguageName());
}

void DataManager::OnGUI() {
    // Two 100 x 100 buttons: "save" at the top-left corner, "Delete" on the top edge from
    // half the screen's width. Their actions are also the messages "TestSaveButton" and
    // "TestDeleteButton", for scene buttons and headless runs.
    if (!TestMode) return;
    constexpr float kButton = 100;  // pixels, each side
    const float half = ImGui::GetIO().DisplaySize.x / 2;
    // The object's address makes the window ids unique to this instance; ImGui does not display
    // what follows "##".
    const std::string id = std::to_string(reinterpret_cast<std::uintptr_t>(this));
    auto button = [&](const char* window, const char* label, float x,
                      void (DataManager::*press)()) {
        ImGui::SetNextWindowPos(ImVec2(x, 0));
        ImGui::SetNextWindowSize(ImVec2(kButton, kButton));
        // Without padding and border the button fills its window exactly.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        if (ImGui::Begin((std::string(window) + "##" + id).c_str(), nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings)) {
            if (ImGui::Button(label, ImVec2(kButton, kButton))) (this->*press)();
        }
        // ImGui requires End after every Begin, even one that returned false, and the two pushed
        // style variables must be popped each time.
        ImGui::End();
        ImGui::PopStyleVar(2);
    };
    button("DataManager save", "save", 0, &DataManager::TestSaveButton);
    button("DataManager Delete", "Delete", half, &DataManager::TestDeleteButton);
}

void DataManager::TestSaveButton() {
    SaveData();
    if (DebugManager::instance) DebugManager::instance->GetData("Data Save");
}

void DataManager::TestDeleteButton() {
    // Both gameData and stored_ survive this, so the next successful SaveData writes the record
    // back to the store.
    SafeStorePro2::DeleteAll();
    if (DebugManager::instance) DebugManager::instance->GetData("Data Delete");
}

// Copies the raw stored value without decoding it. The record lies under a derived key, so the
// plain key name would not find it.
void DataManager::KeepUnreadableRecord(const std::string& reason) {
    engine::PrefsBackend& store = *engine::Prefs::Backend();
    const std::optional<engine::PrefValue> stored =
        store.Get(SafeStorePro2::DerivedKey(pref::kgameData));
    if (!stored) return;
    // The first backup key that is free or already holds this very text.
    std::string key(pref::kgameDataUnreadable);
    // If "gameData.unreadable" holds a different text, ".2" is tried, then ".3" and so on.
    // Stopping at an identical text keeps repeated loads of one bad record from piling up copies.
    for (int n = 2;; ++n) {
        const std::optional<engine::PrefValue> held = store.Get(key);
        if (!held || *held == *stored) break;
        key = std::string(pref::kgameDataUnreadable) + "." + std::to_string(n);
    }
    if (store.Set(key, *stored)) {
        engine::Log("Data Load : the saved record cannot be read (" + reason +
                    "); it is kept untouched under \"" + key +
                    "\" and the game goes on as on a first run");
    } else {
        engine::Log("Data Load : the saved record cannot be read (" + reason +
                    ") and could not be copied aside");
    }
}

// With keepExisting a key is written only if it is absent: a stored sensitivity of 0.8 stays 0.8,
// while a missing one becomes 0.5. Without it every setting here is overwritten.
void DataManager::WriteFirstRunSettings(bool keepExisting) {
    const auto due = [keepExisting](std::string_view key) {
        return !keepExisting || !engine::Prefs::HasKey(key);
    };
    if (due(pref::kSensity)) engine::Prefs::SetFloat(pref::kSensity, 0.5f);
    for (const auto& [key, value] : {std::pair{pref::kautofire, 1},
                                     {pref::kQUALITY, engine::GraphicsLevel::machineDefault},
                                     {pref::kQUALITY2, 1},
                                     {pref::kQUALITY3, 0},
                                     {pref::kbgmoff, 0},
                                     {pref::kEFFECT_, 0}})
        if (due(key)) engine::Prefs::SetInt(key, value);
}

void DataManager::Describe(engine::TypeBuilder<DataManager>& t) {
    t.Field("ThisScene", &DataManager::ThisScene);
    t.Field("UserID", &DataManager::UserID);
    t.Field("TestMode", &DataManager::TestMode);
    // SaveData is overloaded, so the cast selects the form without arguments for the message.
    t.Message("SaveData", static_cast<bool (DataManager::*)()>(&DataManager::SaveData));
    t.Message("LoadData", &DataManager::LoadData);
    t.Message("LoadData_Cloud", &DataManager::LoadData_Cloud);
    t.Message("SaveData_Cloud", &DataManager::SaveData_Cloud);
    t.Message("TestSaveButton", &DataManager::TestSaveButton);
    t.Message("TestDeleteButton", &DataManager::TestDeleteButton);
}
