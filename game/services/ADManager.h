#pragma once
// The ad bridge: every placement a button asks for goes to the host application around the
// game (engine::Host), which runs a method of the same name on its current screen and decides
// what, if anything, to show. The bridge keeps no state, decides nothing and never waits; a
// placement never changes game state. `ADManager::Instance()` is created on first use and
// needs no scene object.
#include <string>

class ADManager {
public:
    static ADManager& Instance();

    void ShowYS();         // most screen buttons
    void TestShowYS();     // the lobby's upgrade button
    void TestShowCP();     // the lobby's weapon button
    void ShowCtrl();       // the battle controls
    void ShowPause();      // the battle's pause
    void ShowStartGame();  // the lobby's play button
    void ShowDie();        // the battle screen at game over
    // The rewarded placement `name`; once its video has been watched, the host sends the
    // by-name message `str1` (no argument) to the scene object named `str`, which pays. A host
    // without a video to show (a desktop with --ads none) leaves the player a message saying so.
    void ShowVideo(std::string name, std::string str, std::string str1);
    void ExitGame();  // the host's "Exit"

private:
    ADManager() = default;
};
