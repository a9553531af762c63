#pragma once
// What the screen crawler sees of a running world, as a player would: the buttons on the screen
// (each with where a finger taps it and, when a player cannot press it, why), the panels shown,
// the labels whose text runs out of its box, and what every drawn widget shows, to tell whether
// a press changed anything.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

struct CrawlButton {
    std::string path;     // the button's object, "Lobby/Normal/Shop"
    std::string label;    // what it says: its first label's text, else "[sprite FRAME]"
    engine::Vec2 tap{0};  // window pixels: the middle of its widget as drawn
    // Why a player cannot press it ("disabled", "off the screen", "covered by PATH"); empty:
    // a tap at `tap` reaches it.
    std::string blocked;
};

struct CrawlView {
    std::string scene;
    std::vector<std::string> panels;  // object paths of the panels shown, sorted
    std::vector<CrawlButton> buttons;
    // Labels whose text does not fit: "PATH \"text\" needs 312x40 in 200x40".
    std::vector<std::string> overflows;

    // One name for the screen: the scene, the panels shown and which buttons can be pressed
    // ("7_Select + Panels + Panels/Stages [18 buttons 3fa2]").
    std::string Key() const;
};

// The screen as laid out now (the UI's layout is walked for it).
CrawlView LookAtScreen(engine::World& world);

// What each drawn widget shows (its frame, text, place and alpha), by object path; system
// message popups are left out (the crawler notes those by themselves).
using DrawnState = std::map<std::string, std::string>;
DrawnState LookAtDrawnState(engine::World& world);

// The widgets whose look differs between two states (shown, gone or changed), sorted.
std::vector<std::string> ChangedWidgets(const DrawnState& before, const DrawnState& after);

}  // namespace app
