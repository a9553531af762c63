/*
 * Checks the enciphered record store on top of the settings store. SetClass turns a record into
 * JSON, enciphers it, encodes it as Base64 and stores it under a key derived from its name;
 * GetClass goes the other way and returns no value if a stage fails. The tests cover the round
 * trip, the stored form, the failure at each stage and agreement with the openssl command line in
 * both directions. The passphrase is shared state set by Init, so a test that changes it must set
 * it back before it goes on.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "game/data/GameData.h"
#include "game/data/GameDataSamples.h"
#include "game/data/SafeStorePro2.h"
#include "support/TempDir.h"

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawnp so that the
// child gets the same environment as the test.
extern char** environ;

namespace {

// kKeyHex is derived from this passphrase, so the two must change together or the openssl tests
// will fail.
constexpr const char* kPassphrase = "Tst-Pass10";
// MD5 of kPassphrase, computed with md5sum: the key the command-line tool is given.
constexpr const char* kKeyHex = "cfe4baf224f725266175880ac1f4fb09";

// Runs each test on an empty memory store with the test passphrase set and the log cleared, and
// puts the previous store back afterwards.
class SafeStorePro2Test : public testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        SafeStorePro2::Init(kPassphrase);
        engine::DebugLog::Clear();
    }
    void TearDown() override { engine::Prefs::Use(std::move(previous_)); }

    // The raw stored string under the record's derived key.
    static std::string Stored(std::string_view name) {
        return engine::Prefs::GetString(SafeStorePro2::DerivedKey(name));
    }
    // Writes the text as it is, without enciphering, so that a test can plant damaged or foreign
    // content where GetClass will look for it.
    static void Store(std::string_view name, std::string_view text) {
        engine::Prefs::SetString(SafeStorePro2::DerivedKey(name), text);
    }

    std::unique_ptr<engine::PrefsBackend> previous_;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `openssl enc` on `input` with the given direction flag, as a child process given an
// argument vector (no shell); the output, or nullopt if the tool failed.
std::optional<std::string> OpensslEnc(const char* direction, const std::string& input) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("safe-store-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in").string(), out = (dir / "out").string();
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // child opens it.
    std::ofstream(in, std::ios::binary) << input;
    // des-ede-ecb is triple DES with two keys, which takes the 16 bytes that the 32 hex digits of
    // -K spell out. -A keeps the Base64 on one line, which matters because the game's decoder
    // refuses a line break. The list must end with a null pointer.
    const char* argv[] = {"openssl",  "enc",     direction,   "-des-ede-ecb", "-K",
                          kKeyHex,    "-nosalt", "-base64",   "-A",           "-in",
                          in.c_str(), "-out",    out.c_str(), nullptr};
    pid_t pid = 0;
    int status = -1;
    // posix_spawnp returns 0 on success and an error number otherwise, so the wait is reached only
    // when there is a child to wait for.
    const bool ran =
        posix_spawnp(&pid, "openssl", nullptr, nullptr, const_cast<char**>(argv), environ) == 0 &&
        waitpid(pid, &status, 0) == pid;
    // The exit code has a meaning only after a normal exit, so a child ended by a signal counts as
    // failed too.
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return ReadFile(out);
}

}  // namespace

TEST_F(SafeStorePro2Test, a_full_record_written_and_read_back_is_equal_field_by_field) {
    const GameData original = samples::Scrambled();
    ASSERT_TRUE(SafeStorePro2::SetClass("gameData", original));
    const auto back = SafeStorePro2::GetClass<GameData>("gameData");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original);
    for (const auto* inven :
         {&back->WeaponInven_1, &back->WeaponInven_2, &back->WeaponInven_3, &back->WeaponInven_4})
        EXPECT_EQ(inven->size(), 100u);
}

TEST_F(SafeStorePro2Test, the_record_lives_under_the_digest_key_and_nowhere_in_plain_text) {
    EXPECT_FALSE(SafeStorePro2::HasKey("gameData"));
    GameData d;
    d.playerName = "7Player";
    SafeStorePro2::SetClass("gameData", d);
    EXPECT_TRUE(SafeStorePro2::HasKey("gameData"));

    const auto entries = engine::Prefs::Backend()->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, SafeStorePro2::DerivedKey("gameData"));
    // Each replacement character takes three bytes in UTF-8: 11 + 5 * 3 = 26.
    EXPECT_EQ(entries[0].key.size(), 26u);  // 11 plain bytes and 5 replacement characters
    EXPECT_FALSE(engine::Prefs::HasKey("gameData"));
    const std::string& value = std::get<std::string>(entries[0].value);
    EXPECT_EQ(value.find("7Player"), std::string::npos);
    EXPECT_EQ(value.find("gold"), std::string::npos);

    SafeStorePro2::DeleteKey("gameData");
    EXPECT_FALSE(SafeStorePro2::HasKey("gameData"));
    EXPECT_TRUE(engine::Prefs::Backend()->Entries().empty());
}

// The text depends on the record and the passphrase but not on the name: the one made for
// "ignored" equals the one stored for "gameData".
TEST_F(SafeStorePro2Test, the_stored_text_is_the_same_for_the_same_record_and_decodes_as_given) {
    const GameData d = samples::Scrambled();
    const std::string text = SafeStorePro2::GetStringData("ignored", d);
    EXPECT_FALSE(SafeStorePro2::HasKey("ignored"));  // nothing was written
    SafeStorePro2::SetClass("gameData", d);
    EXPECT_EQ(Stored("gameData"), text);
    SafeStorePro2::SetClass("gameData", d);
    EXPECT_EQ(Stored("gameData"), text);  // ECB, no salt: the same text every time

    // Emptying the store first proves that GetClass_String works from the text it is given.
    SafeStorePro2::DeleteAll();
    const auto back = SafeStorePro2::GetClass_String<GameData>("gameData", text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
    EXPECT_TRUE(engine::Prefs::Backend()->Entries().empty());  // the store was not touched
}

// DeleteAll clears the whole settings store, including values that were written directly and not
// as records.
TEST_F(SafeStorePro2Test, delete_all_removes_the_settings_too) {
    engine::Prefs::SetInt("QUALITY", 1);
    SafeStorePro2::SetClass("gameData", GameData{});
    SafeStorePro2::DeleteAll();
    EXPECT_FALSE(SafeStorePro2::HasKey("gameData"));
    EXPECT_FALSE(engine::Prefs::HasKey("QUALITY"));
}

TEST_F(SafeStorePro2Test, texts_that_do_not_decode_fail_cleanly_with_a_log_line_and_no_secret) {
    // Init replaces the passphrase for all later calls, so the foreign text is made first and the
    // test passphrase is back before the good text and the cases are built.
    SafeStorePro2::Init("Other-Pass");
    const std::string otherPassphrase = SafeStorePro2::GetStringData("gameData", GameData{});
    SafeStorePro2::Init(kPassphrase);
    const std::string good = SafeStorePro2::GetStringData("gameData", GameData{});

    // Ordered by the stage that fails. Dropping one character breaks the Base64 groups of four,
    // while dropping twelve keeps them whole and fails only when deciphering. Seven bytes cannot
    // be a whole number of 8-byte cipher blocks. The texts made with Encode decipher correctly, so
    // they reach the JSON and record checks.
    const std::pair<std::string, std::string> cases[] = {
        {"", "no stored text"},
        {"not Base64!", "not Base64"},
        {good.substr(0, good.size() - 1), "not Base64"},
        {good + "\n", "not Base64"},
        {engine::crypto::Base64Encode("1234567"), "does not decipher"},
        {good.substr(0, good.size() - 12), "does not decipher"},  // the last block cut off
        {otherPassphrase, "does not decipher"},
        {*SafeStorePro2::Encode("hello, world"), "not JSON"},
        {*SafeStorePro2::Encode("[1, 2, 3]"), "expected an object"},
        {*SafeStorePro2::Encode(R"({"gold": "lots"})"), "gold: expected a number"},
    };
    for (const auto& [text, why] : cases) {
        // Cleared for each case, so that the expected reason cannot come from an earlier one.
        engine::DebugLog::Clear();
        Store("gameData", text);
        EXPECT_FALSE(SafeStorePro2::GetClass<GameData>("gameData")) << why;
        EXPECT_FALSE(SafeStorePro2::GetClass_String<GameData>("gameData", text)) << why;
        EXPECT_TRUE(engine::DebugLog::Contains("cannot read gameData: ")) << why;
        EXPECT_TRUE(engine::DebugLog::Contains(why)) << why;
        for (const std::string& line : engine::DebugLog::Lines()) {
            EXPECT_EQ(line.find(kPassphrase), std::string::npos) << line;
            EXPECT_EQ(line.find(kKeyHex), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(SafeStorePro2::GetClass<GameData>("neverWritten"));
}

// Deciphering with an independent tool shows that the stored form is standard and not merely
// readable by the code that wrote it. The last weapon slot, 99, shows that the array arrives
// complete.
TEST_F(SafeStorePro2Test, the_openssl_command_line_deciphers_what_the_game_stored) {
    GameData d;
    d.playerName = "7Player";
    d.gold = 1234.5;
    d.WeaponInven_2[99] = {12, 3, 1};
    SafeStorePro2::SetClass("gameData", d);

    const auto plain = OpensslEnc("-d", Stored("gameData"));
    ASSERT_TRUE(plain) << "openssl enc -d failed";
    // With exceptions turned off, a parse failure gives a discarded value that is not an object,
    // so the next line reports it along with the text.
    const auto j = nlohmann::json::parse(*plain, nullptr, false);
    ASSERT_TRUE(j.is_object()) << *plain;
    EXPECT_EQ(j["playerName"], "7Player");
    EXPECT_EQ(j["gold"], 1234.5);
    EXPECT_EQ(j["WeaponInven_2"][99]["WeaponNum"], 12);
    EXPECT_EQ(j["stageClear"].size(), 1000u);
}

// The text names three members, so the others keep their initial values, such as the 1000 stages.
// The weapon list takes the length given, one slot, and the whole number 77 is accepted for a
// floating field.
TEST_F(SafeStorePro2Test, a_record_enciphered_by_the_openssl_command_line_loads) {
    const auto text = OpensslEnc(
        "-e", R"({"playerName": "cli", "gem": 77, "WeaponInven_1": [{"WeaponNum": 5}]})");
    ASSERT_TRUE(text) << "openssl enc -e failed";
    Store("gameData", *text);
    const auto d = SafeStorePro2::GetClass<GameData>("gameData");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->playerName, "cli");
    EXPECT_EQ(d->gem, 77.0);
    ASSERT_EQ(d->WeaponInven_1.size(), 1u);
    EXPECT_EQ(d->WeaponInven_1[0].WeaponNum, 5);
    EXPECT_EQ(d->stageClear.size(), 1000u);
}
