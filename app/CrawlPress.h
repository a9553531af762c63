#pragma once
// One thing the screen crawler does to the screen of a running world, and what came of it,
// watched frame by frame at a fixed 1/60 s: a tap on a button (through the real touch path),
// the back key, a wait with hands off, or a fight by the balance bot's pilot. A press has a
// budget of frames; one that leaves the scene is followed through loading screens until a screen
// with buttons has come to rest (or one without buttons has rested long: a dead end), or until
// it reaches a scene that has been crawled already.
#include <functional>
#include <string>
#include <vector>

#include "app/CrawlScreen.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

struct CrawlAction {
    enum class Kind { Tap, BackKey, Wait, Fight };
    Kind kind = Kind::Wait;
    std::string button;  // for Tap: the button's object path
    std::string label;   // for Tap: what the button says
    engine::Vec2 at{0};  // for Tap: window pixels

    // "tap Lobby/Normal/Shop", "back key", "wait", "fight".
    std::string Name() const;
};

// The frame budgets, in frames of 1/60 s.
struct CrawlBudget {
    int press = 150;    // watched after a tap or the back key that stays in its scene
    int wait = 720;     // hands off the screen (a logo, a sheet screen that moves on by itself)
    int fight = 14400;  // the pilot's battle, to its end
    int settle = 120;   // a screen reached rests this long before it is looked at
    int battleSettle = 360;  // a battle reached: its skills' cooldowns (5 s) have run out
    int deadEnd = 720;       // a screen without buttons that rests this long is where a press ended
    int follow = 5400;       // a scene change that comes to no rest in this long is stuck
};

// What one action did.
struct CrawlOutcome {
    std::vector<std::string> scenes;    // the scenes it passed through, in order
    std::vector<std::string> shown;     // panels shown at the end that were not before
    std::vector<std::string> hidden;    // panels shown before and not at the end
    std::vector<std::string> messages;  // system messages that came up
    std::vector<std::string> sounds;    // clips asked to play
    std::vector<std::string>
        records;  // preference keys given another value ("gameData": the save record)
    std::vector<std::string> placements;  // ad placements asked of the host
    std::vector<std::string> urls;        // addresses opened in the browser
    bool quit = false;                    // the game asked to end
    std::vector<std::string> changed;     // widgets that look otherwise than after a wait
    std::vector<std::string> log;         // debug-log lines written meanwhile
    std::string stuck;                    // why it never came to rest; empty: it did
    std::string endKey;                   // the screen it ended on (CrawlView::Key)
    bool endExplored = false;             // that screen's scene had been crawled already
    long frames = 0;
    DrawnState drawn;  // what the screen showed at the end of the press budget (in its scene)

    // What a player sees, hears or keeps: another scene or panel, a message, a changed record,
    // a browser, the game ending, a widget or the 3D view that looks otherwise, a battle sound.
    // A UI click or refusal sound or an ad placement alone says nothing.
    bool Observable() const;
    // The effects in words, most telling first: "scene 4_Shop", "panel shown X", "message
    // \"...\"", "record gameData", "sound click", ...; "nothing" when there are none.
    std::vector<std::string> Effects() const;
};

// Whether a scene has been crawled already (a press that reaches it need not wait there).
using SceneExplored = std::function<bool(const std::string& scene)>;

// Does `action` in `world` and watches it to its end. `baseline`: what a wait of the press
// budget leaves on the screen, to tell a press's own changes (null: none compared).
CrawlOutcome Perform(engine::World& world, const CrawlAction& action, const CrawlBudget& budget,
                     const DrawnState* baseline, const SceneExplored& explored);

// Frames until the screen has come to rest after a start or a scene change, as Perform does.
CrawlOutcome Settle(engine::World& world, const CrawlBudget& budget);

// Addresses the game opens land here instead of in a browser (the crawler's whole run).
void RecordOpenedUrls();

}  // namespace app
