// The balance bot fights the test battle headless: it clears it, the same seed prints the
// same line byte for byte, and another seed another line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/BotCommand.h"

namespace {

std::string Fight(const std::vector<std::string>& words, int* code = nullptr) {
    std::ostringstream out, err;
    const int rc = app::RunBotCommand(words, out, err);
    if (code) *code = rc;
    return out.str() + err.str();
}

}  // namespace

TEST(BotCommand, clears_the_test_battle_and_repeats_itself_for_the_same_seed) {
    const std::string first = Fight({"--scene", "TestBattle", "--seed", "1"});
    EXPECT_NE(first.find("\"result\": \"clear\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"kills\": 13"), std::string::npos) << first;
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(first.find('\n'), first.size() - 1);  // one line
    EXPECT_EQ(Fight({"--scene", "TestBattle", "--seed", "1"}), first);
    EXPECT_NE(Fight({"--scene", "TestBattle", "--seed", "2"}), first);
}

TEST(BotCommand, stops_at_the_time_limit_and_refuses_bad_arguments) {
    const std::string cut = Fight({"--scene", "TestBattle", "--max-seconds", "2"});
    EXPECT_NE(cut.find("\"result\": \"timeout\", \"seconds\": 2.00"), std::string::npos) << cut;
    int code = 0;
    EXPECT_NE(Fight({"--seed", "1"}, &code).find("needs a battle"), std::string::npos);
    EXPECT_EQ(code, 2);
    EXPECT_NE(Fight({"--scene", "TestBattle", "--max-seconds", "-1"}, &code).find("positive"),
              std::string::npos);
    EXPECT_EQ(code, 2);
    Fight({"--scene", "NoSuchScene"}, &code);
    EXPECT_EQ(code, 1);
}
