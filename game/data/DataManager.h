#pragma once
// The owner of the save record. Every screen changes `gameData` of
// `DataManager::Instance()` and then calls SaveData(); nothing else writes the record.
//
// On creation it derives the store's cipher key from the build's passphrase and keeps its
// object across scenes. On its first frame it loads the stored record, or, in the scene named
// `ThisScene` when there is none, creates the new player's record, id, language and settings.
//
// A stored record that cannot be read, or that fails the record check (RecordCheck.h), is
// never lost: its stored text is copied untouched to the preference key "gameData.unreadable"
// (".2", ".3", ... when that holds another one), a debug-log line says why, the player is told
// once a message can be shown, and the game goes on as on a first run (keeping the settings it
// has), so the next save cannot destroy the only copy.
//
// A save the store refuses (a full disk, a read-only store, the data folder gone) is never
// taken for done: SaveData returns false, the log says why, the player is told, and
// `gameData` goes back to the record the store holds, so no currency shows that is not stored.
// The next save writes the whole record again.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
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
    void Update() override;  // tells the player what Start found once a message can show
    void OnGUI() override;

    // Stores `gameData` encrypted under "gameData"; true when it is stored. On false see
    // above: the player is told and `gameData` is the stored record again.
    bool SaveData();
    // The same, with `alongside` (other preference keys) written in the same transaction:
    // the record and every one of them are stored, or none is.
    bool SaveData(const std::vector<engine::PrefEntry>& alongside);
    // Replaces `gameData` with the stored record; without one logs "NotFound : gameData Key".
    // An unreadable or unsound one is kept aside (see above) and the record in memory stays.
    void LoadData();
    // A record in its stored text form (a remote copy): replaces `gameData` and saves it. An
    // empty text changes nothing (true). A text that does not decode or fails the record
    // check changes nothing, the log says why and the player is told (false); so does a save
    // that fails.
    bool LoadData_Cloud(std::string intostringd_);
    // Does nothing: the lobby's cloud save (CloudSave, the "CloudSaveURL" preference) sends
    // the stored text itself (SafeStorePro2::GetStringData); the message stays for scenes.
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
    // The stored record when it decodes and passes the record check; otherwise nullopt, with
    // the stored text kept aside and the player's notice queued.
    std::optional<GameData> ReadStoredRecord();
    // Copies the unreadable stored record aside and logs why; `reason` names the failure.
    void KeepUnreadableRecord(const std::string& reason);
    // Shows information text `inforTextId` as a refusal on the next update at which the
    // message service and the texts are there.
    void Tell(int inforTextId);

    GameData stored_;        // the record the store holds, as far as this run knows
    int pendingNotice_ = 0;  // an information text still to be shown, or 0
    // The seven settings a first run writes, in order; `keepExisting` leaves set ones alone.
    static void WriteFirstRunSettings(bool keepExisting);
};
