// The cost of saving the record: the whole save (serialize, encipher, encode, and the store
// commit) beside a raw Triple-DES pass over the same plaintext bytes. Goal: the save within
// 1.5 times the raw cipher pass plus one store commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/crypto/Crypto.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/RecordJson.h"
#include "game/data/SafeStorePro2.h"

namespace {

// A record late in a long game: every slot of every inventory holds a levelled weapon, every
// skin is owned and levelled, the currencies are large.
GameData FullRecord() {
    GameData d;
    d.UserName = "Sergeant Example";
    d.playerName = "123456Player";
    d.playerLevel = 87;
    d.playerExp = 987654321.25;
    d.gold = 123456789.0;
    d.gem = 45678.0;
    d.block_gray = 9876.5;
    int n = 0;
    for (auto* inven : {&d.WeaponInven_1, &d.WeaponInven_2, &d.WeaponInven_3, &d.WeaponInven_4})
        for (WeaponInvenData_& slot : *inven) slot = {1 + n % 30, n++ % 25, 0};
    for (auto* have : {&d.SkinHave_1, &d.SkinHave_2, &d.SkinHave_3, &d.SkinHave_4, &d.SkinHave_5})
        have->assign(have->size(), true);
    for (auto* lv : {&d.SkinLv_1, &d.SkinLv_2, &d.SkinLv_3, &d.SkinLv_4, &d.SkinLv_5, &d.UpgradeLv,
                     &d.material, &d.skin_soul})
        for (int& v : *lv) v = n++ % 150;
    return d;
}

const engine::crypto::DesEdeKey kKey = engine::crypto::Md5("bench-pass");

void BM_Serialize(benchmark::State& state) {
    const GameData d = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(record_json::ToJson(d));
    state.SetBytesProcessed(state.iterations() * record_json::ToJson(d).size());
}
BENCHMARK(BM_Serialize);

void BM_RawTripleDes(benchmark::State& state) {
    const std::string plain = record_json::ToJson(FullRecord());
    for (auto _ : state) benchmark::DoNotOptimize(engine::crypto::DesEdeEcbEncrypt(kKey, plain));
    state.SetBytesProcessed(state.iterations() * plain.size());
    state.counters["plaintext_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_RawTripleDes);

// Serialize, encipher and encode: everything but the commit.
void BM_StoredText(benchmark::State& state) {
    SafeStorePro2::Init("bench-pass");
    const GameData d = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(SafeStorePro2::GetStringData("gameData", d));
}
BENCHMARK(BM_StoredText);

// A temporary SQLite store, installed for one benchmark and removed after it.
class TempSqliteStore {
public:
    TempSqliteStore()
        : dir_(std::filesystem::temp_directory_path() /
               ("bulwark-bench-save-" + std::to_string(getpid()))) {
        previous_ = engine::Prefs::Use(engine::OpenSqlitePrefs(engine::PrefsFilePath(dir_)));
    }
    ~TempSqliteStore() {
        engine::Prefs::Use(std::move(previous_));
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PrefsBackend> previous_;
};

// One store commit of a value as long as the stored record.
void BM_StoreCommit(benchmark::State& state) {
    TempSqliteStore store;
    SafeStorePro2::Init("bench-pass");
    const std::string text = SafeStorePro2::GetStringData("gameData", FullRecord());
    for (auto _ : state) engine::Prefs::SetString("bench", text);
}
BENCHMARK(BM_StoreCommit)->Unit(benchmark::kMicrosecond);

// The whole save as the screens call it: DataManager.SaveData() on a full record (serialize,
// encipher, encode and commit).
void BM_SaveData(benchmark::State& state) {
    TempSqliteStore store;
    engine::World world;
    DataManager* dm = DataManager::Instance();
    dm->gameData = FullRecord();
    for (auto _ : state) dm->SaveData();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

}  // namespace
