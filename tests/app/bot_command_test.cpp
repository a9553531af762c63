// The balance bot fights the test battle headless: it clears it, the same seed prints the
// same line byte for byte, and another seed another line. Its flags: bad ones are refused
// before anything is fought, --loadout takes a save-record file (and refuses a bad one), a
// raid needs the keys it costs, --all's table is the same however many jobs fight it, and
// the human pilot repeats itself for a seed while the perfect one's line stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/BotBattle.h"
#include "app/BotCommand.h"
#include "game/data/RecordJson.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Runs the bot command inside the test process, with string streams for its output and error text,
// and checks those texts and the exit code. Bot() keeps the three apart; Fight() joins the two
// texts for tests that look for a phrase or compare whole runs. Records and tables go into a
// TempDir made by the test that needs them. The exit codes expected here are 0 for a finished run,
// 1 for a battle that could not be fought, and 2 for a refused flag or file. One test calls
// app::FightBattle directly, because it looks at the loadout rather than the printed line.
struct BotRun {
    int code = 0;
    std::string out, err;
};

// BULWARK_PROGRAM is the program --all starts for its stages; the test with a path that does not
// exist gets "cannot start" in its rows.
BotRun Bot(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    BotRun r;
    r.code = app::RunBotCommand(words, out, err, BULWARK_PROGRAM);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Joining both streams means an equality check between two fights also covers the error text. The
// exit code is handed out only when the caller passes a place for it.
std::string Fight(const std::vector<std::string>& words, int* code = nullptr) {
    const BotRun r = Bot(words);
    if (code) *code = r.code;
    return r.out + r.err;
}

// Binary mode keeps the bytes as written, for comparing files exactly. A file that cannot be
// opened reads as empty text, so two absent files would compare equal; a caller should also look
// for some content.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the whole text is on disk
// before the command opens the file.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A new player's record whose first gun is weapon `number` at level `level`.
GameData RecordWithGun(int number, int level) {
    GameData record;
    // The new player's gear goes in first; only slot 0 is changed afterwards, so the other slots
    // still hold what a new player owns.
    SetUpNewRecord(record);
    record.WeaponInven_1[0].WeaponNum = number;
    record.WeaponInven_1[0].Lv = level;
    return record;
}

}  // namespace

TEST(BotCommand, clears_the_test_battle_and_repeats_itself_for_the_same_seed) {
    const std::string first = Fight({"--scene", "TestBattle", "--seed", "1"});
    EXPECT_NE(first.find("\"result\": \"clear\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"kills\": 13"), std::string::npos) << first;
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(first.find('\n'), first.size() - 1);  // one line
    EXPECT_EQ(Fight({"--scene", "TestBattle", "--seed", "1"}), first);
    // Without this check, the repeat above would also pass if the seed had no effect.
    EXPECT_NE(Fight({"--scene", "TestBattle", "--seed", "2"}), first);
}

TEST(BotCommand, the_human_pilot_repeats_itself_and_the_perfect_one_keeps_its_line) {
    const std::string perfect = Fight({"--scene", "TestBattle", "--seed", "1"});
    // Naming the perfect pilot must change nothing, which pins it as the default. The next check
    // keeps the word "pilot" out of that line altogether, so the human pilot's fields are
    // additions to it.
    EXPECT_EQ(Fight({"--scene", "TestBattle", "--seed", "1", "--pilot", "perfect"}), perfect);
    EXPECT_EQ(perfect.find("pilot"), std::string::npos) << perfect;
    const std::string human = Fight({"--scene", "TestBattle", "--seed", "1", "--pilot", "human"});
    EXPECT_NE(human.find("\"pilot\": \"human\", \"healthLeft\": "), std::string::npos) << human;
    // The closing brace is part of the search, so healthFull must stay the last field of the human
    // pilot's line.
    EXPECT_NE(human.find("\"healthFull\": 100}"), std::string::npos) << human;
    EXPECT_NE(human, perfect);
    EXPECT_EQ(Fight({"--scene", "TestBattle", "--seed", "1", "--pilot", "human"}), human);
}

TEST(BotCommand, stops_at_the_time_limit_and_refuses_bad_arguments) {
    // Running out of time is a result, not an error: the line is still printed, with the game
    // seconds at the limit.
    const std::string cut = Fight({"--scene", "TestBattle", "--max-seconds", "2"});
    EXPECT_NE(cut.find("\"result\": \"timeout\", \"seconds\": 2.00"), std::string::npos) << cut;
    int code = 0;
    EXPECT_NE(Fight({"--seed", "1"}, &code).find("needs a battle"), std::string::npos);
    EXPECT_EQ(code, 2);
    EXPECT_NE(Fight({"--scene", "TestBattle", "--max-seconds", "-1"}, &code).find("positive"),
              std::string::npos);
    EXPECT_EQ(code, 2);
    // The flags are well formed here, so the code is 1 for a battle that could not be fought, not
    // the 2 of a bad command line.
    Fight({"--scene", "NoSuchScene"}, &code);
    EXPECT_EQ(code, 1);
}

TEST(BotCommand, refuses_flags_that_do_not_fit_before_anything_is_fought) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    // Each row is a command line and a part of the message it must give. Number ranges are tried
    // just past their ends, such as 0 and 51 for stages 1 to 50. The rest are flags without a
    // value, two battles at once, flags that belong to another way of choosing a battle, and
    // malformed ranges such as the backward 9-3.
    const Case cases[] = {
        {{"--stage", "0"}, "--stage needs a whole number from 1 to 50, not \"0\""},
        {{"--stage", "51"}, "from 1 to 50"},
        {{"--stage"}, "--stage needs a value"},
        {{"--survival", "10"}, "--survival needs a whole number from 0 to 9"},
        {{"--explore", "3"}, "--explore needs a whole number from 0 to 2"},
        {{"--raid", "3"}, "--raid needs a whole number from 0 to 2"},
        {{"--stage", "2", "--difficulty", "5"}, "--difficulty needs a whole number from 0 to 4"},
        {{"--stage", "3", "--survival", "1"}, "one battle at a time"},
        {{"--scene", "TestBattle", "--raid", "0"}, "one battle at a time"},
        {{"--all", "--stage", "4"}, "one battle at a time"},
        {{"--survival", "1", "--difficulty", "2"}, "sets no difficulty for survival and explore"},
        {{"--raid", "1", "--difficulty", "1"}, "--raid D is the raid's difficulty"},
        {{"--stage", "1", "--mode", "1"}, "--mode and --entry go with --scene"},
        {{"--stage", "1", "--jobs", "2"}, "--stages, --jobs and --json go with --all"},
        {{"--all", "--stages", "9-3"}, "--stages needs a range"},
        {{"--all", "--stages", "0-3"}, "--stages needs a range"},
        {{"--all", "--stages", "1-2-3"}, "--stages needs a range"},
        {{"--all", "--jobs", "0"}, "--jobs needs a whole number from 1 to 64"},
        {{"--stage", "1", "--allow-missing"}, "--allow-missing goes with --loadout"},
        {{"--stage", "1", "--loadout", ""}, "--loadout needs a value"},
        {{"--stage", "1", "--bogus"}, "unknown argument \"--bogus\""},
        {{"--stage", "1", "--pilot", "robot"}, "--pilot is perfect or human, not \"robot\""},
    };
    for (const Case& c : cases) {
        const BotRun r = Bot(c.words);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // A fought battle prints its line on the output stream, so empty output shows that the
        // refusal came first.
        EXPECT_EQ(r.out, "") << c.says;
    }
    const BotRun help = Bot({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--raid D"), std::string::npos);
}

TEST(BotCommand, a_mission_scene_alone_fights_its_maps_first_stage) {
    // Each map has ten stages, so Mission_2 begins at stage 11. One second is enough, since the
    // line names the scene and stage whatever the result.
    const std::string line = Fight({"--scene", "Mission_2", "--max-seconds", "1"});
    EXPECT_NE(line.find("\"scene\": \"Mission_2\", \"stage\": 11,"), std::string::npos) << line;
    // The stage select's way to the same battle gives the same line.
    EXPECT_EQ(Fight({"--stage", "11", "--max-seconds", "1"}), line);
}

TEST(BotCommand, fights_with_the_loadout_of_a_record_file_and_refuses_a_bad_one) {
    TempDir dir;
    const std::string good = dir.Path("good.json");
    WriteFile(good, record_json::ToJsonLines(RecordWithGun(3, 0)));
    const BotRun fought = Bot({"--stage", "1", "--loadout", good, "--max-seconds", "2"});
    EXPECT_EQ(fought.code, 0) << fought.err;
    EXPECT_NE(fought.out.find("\"stage\": 1,"), std::string::npos) << fought.out;

    struct Bad {
        const char* name;
        std::string text;
        const char* says;
    };
    std::string negativeGold = record_json::ToJsonLines(RecordWithGun(1, 0));
    // The 10 is the length of "gold":0.0 with its quotes. The rest of the record stays valid, so
    // gold alone can cause the refusal. If the writer's format changes, find returns npos and
    // replace throws, failing the test instead of fighting with an unchanged record.
    negativeGold.replace(negativeGold.find("\"gold\":0.0"), 10, "\"gold\":-5.0");
    const Bad bad[] = {
        {"gold.json", negativeGold, "is not a save record: gold is -5"},
        {"short.json", "{\"gold\": 5}", "leaves out"},
        {"text.json", "not a record", "is not JSON text"},
    };
    // The files stay in the folder after the loop; short.json is used again below, where
    // --allow-missing turns the same text from refused to accepted.
    for (const Bad& b : bad) {
        WriteFile(dir.Path(b.name), b.text);
        const BotRun r = Bot({"--stage", "1", "--loadout", dir.Path(b.name)});
        EXPECT_EQ(r.code, 2) << b.name;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was fought"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const BotRun absent = Bot({"--stage", "1", "--loadout", dir.Path("absent.json")});
    EXPECT_EQ(absent.code, 2);
    EXPECT_NE(absent.err.find("cannot read"), std::string::npos) << absent.err;
    // A record that leaves members out is taken with --allow-missing.
    EXPECT_EQ(Bot({"--stage", "1", "--loadout", dir.Path("short.json"), "--allow-missing",
                   "--max-seconds", "1"})
                  .code,
              0);
}

TEST(BotBattle, takes_the_loadout_from_the_record_as_the_battle_screen_does) {
    app::BotBattle plain = app::MissionBattle(1, 0);
    plain.record = RecordWithGun(3, 0);
    // Only the loadout is looked at, so the battle may be cut off almost at once.
    plain.maxSeconds = 0.1;
    // Copied after the time limit is set, so the two battles differ in nothing but the gun's
    // level.
    app::BotBattle levelled = plain;
    levelled.record = RecordWithGun(3, 3);
    const app::BotResult a = app::FightBattle(plain);
    const app::BotResult b = app::FightBattle(levelled);
    ASSERT_TRUE(a.fought()) << a.problem;
    EXPECT_EQ(a.loadout.weapons[0], 3);
    EXPECT_EQ(b.loadout.weapons[0], 3);
    EXPECT_GT(b.loadout.damage[0], a.loadout.damage[0]);  // each level adds a tenth of the base
    EXPECT_EQ(a.loadout.weapons[1], 1);                   // the rest of a new player's gear
}

TEST(BotCommand, a_raid_needs_the_keys_it_costs) {
    TempDir dir;
    GameData record;
    SetUpNewRecord(record);
    // One key short of the 3 that difficulty 1 costs, so the refusal is tested right at its edge.
    record.key = 2;
    WriteFile(dir.Path("keys.json"), record_json::ToJsonLines(record));
    const BotRun refused = Bot({"--raid", "1", "--loadout", dir.Path("keys.json")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("holds 2 keys and the raid on difficulty 1 costs 3"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out, "");
    // Without a file, a new player's record is given the keys.
    const BotRun fought = Bot({"--raid", "1", "--max-seconds", "1"});
    EXPECT_EQ(fought.code, 0) << fought.err;
    EXPECT_NE(fought.out.find("\"scene\": \"BossRaid\""), std::string::npos) << fought.out;
    EXPECT_NE(fought.out.find("\"mode\": 3, \"entry\": 0, \"difficulty\": 1,"), std::string::npos)
        << fought.out;
}

TEST(BotCommand, all_gives_the_same_table_in_stage_order_whatever_the_jobs) {
    TempDir dir;
    auto all = [&](const char* jobs, const std::string& json) {
        return Bot(
            {"--all", "--stages", "1-3", "--jobs", jobs, "--max-seconds", "20", "--json", json});
    };
    const BotRun one = all("1", dir.Path("one.json"));
    const BotRun two = all("2", dir.Path("two.json"));
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(two.code, 0) << two.err;
    // The runs write to different files, so only the text before "table written" is compared.
    const std::string table = one.out.substr(0, one.out.find("table written"));
    EXPECT_EQ(two.out.substr(0, two.out.find("table written")), table);
    EXPECT_EQ(ReadAll(dir.Path("two.json")), ReadAll(dir.Path("one.json")));
    EXPECT_EQ(table.find("stage  result   seconds  damage  kills  gold\n"), 0u) << table;
    // The searched text holds the line break and the padding, so a 1 inside another column does
    // not count as stage 1's row. A row that is not found gives npos, the largest value, so the
    // rising order together with row3 not being npos proves that all three rows are there.
    const std::size_t row1 = table.find("\n    1  "), row2 = table.find("\n    2  "),
                      row3 = table.find("\n    3  ");
    EXPECT_TRUE(row1 < row2 && row2 < row3 && row3 != std::string::npos) << table;
    EXPECT_NE(ReadAll(dir.Path("one.json")).find("\"scene\": \"Mission_1\""), std::string::npos);
}

TEST(BotCommand, all_reports_stages_it_could_not_fight_and_a_table_it_cannot_write) {
    TempDir dir;
    std::ostringstream out, err;
    // Called directly, not through Bot(), because the program path must be one that cannot be
    // started. The failure belongs to each stage's row: the table is still printed and written,
    // and only the exit code tells of it.
    const int code = app::RunBotCommand(
        {"--all", "--stages", "4-5", "--jobs", "2", "--json", dir.Path("t.json")}, out, err,
        dir.Path("no-such-program"));
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("    4  error    cannot start"), std::string::npos) << out.str();
    EXPECT_NE(ReadAll(dir.Path("t.json")).find("\"result\": \"error\""), std::string::npos);

    // Path() without a name is the folder itself, which cannot be opened as a file for writing.
    // The empty output shows that no table was printed either.
    const BotRun folder = Bot({"--all", "--stages", "1", "--json", dir.Path()});
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find("cannot write the table"), std::string::npos) << folder.err;
    EXPECT_EQ(folder.out, "");
}

TEST(BotCommand, prints_the_same_line_beside_a_cpu_hog_as_on_an_idle_machine) {
    const std::vector<std::string> battle = {"--stage", "2", "--seed", "3"};
    const BotRun idle = Bot(battle);
    // This stops the test before the threads start. Between their start and their join there must
    // be no ASSERT: returning early would destroy running threads, which ends the whole program.
    ASSERT_EQ(idle.code, 0) << idle.err;
    // Busy threads on every core (and then some) while the same battle is fought again.
    std::atomic<bool> stop{false};
    std::vector<std::thread> hogs;
    // Two threads per core, so 16 on a machine with 8. hardware_concurrency may return 0 when the
    // count is unknown; max then makes it 1, giving 2 threads.
    for (unsigned i = 0; i < 2 * std::max(1u, std::thread::hardware_concurrency()); ++i)
        hogs.emplace_back([&stop] {
            // Volatile keeps the compiler from dropping the additions, so each thread has real
            // work to do.
            volatile unsigned long spin = 0;
            while (!stop) spin = spin + 1;
        });
    const BotRun busy = Bot(battle);
    stop = true;
    // The threads read `stop` by reference, so they must have ended before it goes out of scope.
    for (std::thread& t : hogs) t.join();
    // A battle that took its steps from the wall clock would be likely to differ here.
    EXPECT_EQ(busy.out, idle.out);
}
