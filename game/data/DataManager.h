#pragma once
// The owner of the save record. Every screen changes `gameData` of
// `DataManager::Instance()` and then calls SaveData(); nothing else writes the record.
//
// On creation it derives the store's cipher key from the build's passphrase and keeps its
// object across scenes. On its first frame it loads the stored record, or, in the scene named
// `ThisScene` when there is none, creates the new player's record, id, language and settings.
//
// A stored record that cannot be read is never lost: its stored text is copied untouched to
// the preference key "gameData.unreadable" (".2", ".3", ... when that holds another one), a
// debug-log line says so, and the game goes on as on a first run (keeping the settings it
// has), so the next save cannot destroy the only copy.
#include <string>

#include "engine/core/Reflection.h"
#include "game/data/GameData.h"
#include "game/data/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    std::string ThisScene;  // set in the editor: the scene in which a missing record is created
    std::string UserID;     // read or made by CheckID
    GameData gameData;      // replaced as a whole by every load
    bool TestMode = false;  // set in the editor: shows the test overlay

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    // Stores `gameData` encrypted under "gameData".
    void SaveData();
    // Replaces `gameData` with the stored record; without one logs "NotFound : gameData Key".
    // An unreadable one is kept aside (see above) and the record in memory stays.
    void LoadData();
    // A record in its stored text form (a remote copy): replaces `gameData` and saves it. An
    // empty or unreadable text changes nothing.
    void LoadData_Cloud(std::string intostringd_);
    // Remote saving is not part of this game; SafeStorePro2::GetStringData gives the text.
    void SaveData_Cloud() {}
    // The user id: "USERID", made once per installation as "<0..999999>Player".
    std::string CheckID();
    // The first-run language: "Language" = 3 (CN) whatever the device says.
    void CheckLanguage();

    // The test overlay's two buttons: "save" saves and notes "Data Save" in the test log;
    // "Delete" removes every preference key (settings too, not the record in memory) and
    // notes "Data Delete".
    void TestSaveButton();
    void TestDeleteButton();

    static void Describe(engine::TypeBuilder<DataManager>& t);

private:
    // Copies the unreadable stored record aside and logs why; `reason` names the failure.
    void KeepUnreadableRecord(const std::string& reason);
    // The seven settings a first run writes, in order; `keepExisting` leaves set ones alone.
    static void WriteFirstRunSettings(bool keepExisting);
};
