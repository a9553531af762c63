/*
 * Carries out one crawler action in a running world and reports what came of it. Perform and
 * Settle both go through Watch, which notes the state before, starts the action, steps frames
 * until one of its end rules holds, and fills a CrawlOutcome with the differences. While the scene
 * stays the same, the action's frame budget decides the end; from the first scene change on, Watch
 * follows the new scenes until one comes to rest. The list of opened addresses is shared by the
 * whole process, and RecordOpenedUrls must have run for it to fill.
 */
#include "app/CrawlPress.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/BotPilot.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/App.h"
#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UITap.h"
#include "game/combat/Game_Script.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/feedback/MessagePopup.h"

namespace app {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kLookEvery = 6;    // frames between looks for messages
constexpr int kKnownScene = 10;  // frames a crawled scene is given before the press ends there

std::vector<std::string> openedUrls;

// The stored values by the names a person reads: the save record's key is a digest.
std::map<std::string, engine::PrefValue> StoredValues() {
    // Worked out on the first call and kept. The record's digest key is replaced by plain words,
    // and those words are what reach CrawlOutcome::records.
    static const std::string recordKey = SafeStorePro2::DerivedKey(pref::kgameData);
    std::map<std::string, engine::PrefValue> values;
    for (engine::PrefEntry& e : engine::Prefs::Backend()->Entries())
        values.emplace(e.key == recordKey ? std::string("the save record") : std::move(e.key),
                       std::move(e.value));
    return values;
}

std::vector<std::string> Minus(const std::vector<std::string>& a,
                               const std::vector<std::string>& b) {
    // set_difference needs both lists sorted alike, so the panels of a CrawlView must come in
    // order: A B C minus B gives A C.
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

bool HasPressableButton(const CrawlView& view) {
    return std::any_of(view.buttons.begin(), view.buttons.end(),
                       [](const CrawlButton& b) { return b.blocked.empty(); });
}

// The frames of one action; `following` from the start for a settle.
CrawlOutcome Watch(engine::World& world, const CrawlAction& action, const CrawlBudget& budget,
                   const DrawnState* baseline, const SceneExplored& explored, bool following) {
    CrawlOutcome out;
    if (following) out.scenes.push_back(world.ActiveSceneName());  // a settle: where it starts
    // Snapshots and list lengths are taken before the action starts. The sound, placement and
    // address lists may hold entries of earlier actions, so the lengths mark where this action's
    // entries begin.
    const CrawlView before = LookAtScreen(world);
    const auto storedBefore = StoredValues();
    auto* audio = world.GetService<engine::NullAudio>();
    const std::size_t soundsBefore = audio ? audio->Played().size() : 0;
    auto* host = dynamic_cast<engine::RecordingHost*>(&engine::Host::Current());
    const std::size_t placementsBefore = host ? host->methods.size() : 0;
    const std::size_t urlsBefore = openedUrls.size();
    engine::DebugLog::Clear();
    // A quit request left from before would end the loop on its first frame.
    engine::App::ResetQuit();

    switch (action.kind) {
        case CrawlAction::Kind::Tap:
            engine::Tap(action.at);
            break;
        case CrawlAction::Kind::BackKey:
            engine::Input::TapKey(engine::Key::Escape);
            break;
        case CrawlAction::Kind::Fight:
            world.CreateObject("CrawlPilot")->AddComponent<BotPilot>();
            break;
        case CrawlAction::Kind::Wait:
            break;
    }
    const int quietFrames = action.kind == CrawlAction::Kind::Wait    ? budget.wait
                            : action.kind == CrawlAction::Kind::Fight ? budget.fight
                                                                      : budget.press;
    std::string scene = world.ActiveSceneName();
    long sceneSince = 0;  // the frame the current scene came
    long battleOverAt = -1;
    for (long f = 1;; ++f) {
        // Lets a background parse finish before the frame, so the frame in which a scene arrives
        // does not hang on the machine's speed.
        world.scenes().WaitForBackgroundParse();
        world.Frame(kStep);
        engine::Host::Current().Update();
        out.frames = f;
        if (world.ActiveSceneName() != scene) {
            scene = world.ActiveSceneName();
            out.scenes.push_back(scene);
            sceneSince = f;
            following = true;
        }
        if (f % kLookEvery == 0 || f == 1)
            for (const std::string& m : ShownSystemMessages(world)) AddOnce(out.messages, m);
        if (engine::App::QuitRequested()) {
            out.quit = true;
            break;
        }
        // Taken at the same frame for a tap, the back key and a wait, though a wait runs on to 720
        // by default, so that a press and its baseline are compared at equal age.
        if (!following && f == budget.press) out.drawn = LookAtDrawnState(world);
        if (!following) {
            if (action.kind == CrawlAction::Kind::Fight && CurrentBattle().Ended() &&
                battleOverAt < 0)
                battleOverAt = f;
            // After the battle ends, watching goes on for up to deadEnd more frames, 720 by
            // default, in which the game can still change scene and switch this loop to following.
            const bool fightDone = battleOverAt >= 0 && f - battleOverAt >= budget.deadEnd;
            if (f >= quietFrames || fightDone) break;
            continue;
        }
        // Counted from the last scene change, so each scene passed through gets its own follow
        // budget. With 5400 frames the limit falls at the scene's frame 5401, reported as 90 s.
        const long resting = f - sceneSince;
        if (resting > budget.follow) {
            out.stuck = "still in " + scene + " after " + std::to_string(resting / 60) +
                        " s without coming to rest" +
                        (world.scenes().Loading() ? " (a scene load is under way)" : "");
            break;
        }
        // Stands below the follow check, so that a load that never ends is still cut off there.
        if (world.scenes().Loading()) continue;
        // Settle passes no explored function, hence the test for an empty one. Ten frames in the
        // scene include at least one look for messages, which comes every sixth frame.
        if (explored && explored(scene) && resting >= kKnownScene) {
            out.endExplored = true;
            break;
        }
        if (resting >= budget.deadEnd) break;
        // A battle rests until its skills are ready, so that their buttons can act.
        const int settle = Game_Script::Current() ? budget.battleSettle : budget.settle;
        // Asked again in each frame past the settle time, so a screen whose buttons unlock late
        // ends as soon as one can be pressed. With none it falls to the deadEnd test above.
        if (resting >= settle && HasPressableButton(LookAtScreen(world))) break;
    }
    engine::App::ResetQuit();

    const CrawlView after = LookAtScreen(world);
    out.endKey = after.Key();
    // Panels and widgets are compared only within one scene; after a scene change, or in a settle,
    // these three lists stay empty.
    if (out.scenes.empty()) {
        out.shown = Minus(after.panels, before.panels);
        out.hidden = Minus(before.panels, after.panels);
        if (baseline && action.kind != CrawlAction::Kind::Wait)
            out.changed = ChangedWidgets(*baseline, out.drawn);
    }
    const auto storedAfter = StoredValues();
    for (const auto& [key, value] : storedAfter) {
        auto it = storedBefore.find(key);
        if (it == storedBefore.end() || it->second != value) out.records.push_back(key);
    }
    for (const auto& [key, value] : storedBefore)
        if (!storedAfter.count(key)) out.records.push_back(key + " (deleted)");
    if (audio)
        for (std::size_t i = soundsBefore; i < audio->Played().size(); ++i)
            AddOnce(out.sounds, audio->Played()[i].clip);
    if (host)
        for (std::size_t i = placementsBefore; i < host->methods.size(); ++i)
            AddOnce(out.placements, host->methods[i]);
    out.urls.assign(openedUrls.begin() + static_cast<long>(urlsBefore), openedUrls.end());
    for (const std::string& line : engine::DebugLog::Lines())
        if (!line.starts_with("Scene: ")) out.log.push_back(line);
    return out;
}

}  // namespace

std::string CrawlAction::Name() const {
    switch (kind) {
        case Kind::Tap:
            return "tap " + button;
        case Kind::BackKey:
            return "back key";
        case Kind::Fight:
            return "fight";
        case Kind::Wait:
            break;
    }
    return "wait";
}

bool CrawlOutcome::Observable() const {
    // A UI sound ("ui_click", "ui_refusal") only says the tap was heard; a battle sound (a kick)
    // is the action itself.
    const bool telling = std::any_of(sounds.begin(), sounds.end(), [](const std::string& clip) {
        return !clip.starts_with("ui_");
    });
    return !scenes.empty() || !shown.empty() || !hidden.empty() || !messages.empty() ||
           !records.empty() || !urls.empty() || quit || !changed.empty() || telling;
}

// Scenes A and B give "scene A > B", and three changed widgets give "changes 3 widgets (X, ...)"
// with the first one named. The result is never empty, since "nothing" fills it.
std::vector<std::string> CrawlOutcome::Effects() const {
    std::vector<std::string> e;
    auto list = [&](const char* what, const std::vector<std::string>& items) {
        for (const std::string& i : items) e.push_back(std::string(what) + " " + i);
    };
    if (!stuck.empty()) e.push_back("stuck: " + stuck);
    if (quit) e.push_back("quit");
    if (!scenes.empty()) {
        std::string path;
        for (const std::string& s : scenes) path += (path.empty() ? "" : " > ") + s;
        e.push_back("scene " + path);
    }
    list("panel shown", shown);
    list("panel hidden", hidden);
    for (const std::string& m : messages) e.push_back("message \"" + m + "\"");
    list("opens", urls);
    list("record", records);
    if (!changed.empty())
        e.push_back("changes " + std::to_string(changed.size()) + " widgets (" + changed[0] +
                    (changed.size() > 1 ? ", ..." : "") + ")");
    list("sound", sounds);
    list("ad placement", placements);
    if (e.empty()) e.push_back("nothing");
    return e;
}

CrawlOutcome Perform(engine::World& world, const CrawlAction& action, const CrawlBudget& budget,
                     const DrawnState* baseline, const SceneExplored& explored) {
    return Watch(world, action, budget, baseline, explored, false);
}

// A default CrawlAction is a wait. Following from the start applies the rest rules at once, so
// scenes is never empty afterwards.
CrawlOutcome Settle(engine::World& world, const CrawlBudget& budget) {
    return Watch(world, CrawlAction{}, budget, nullptr, nullptr, true);
}

void RecordOpenedUrls() {
    engine::App::SetUrlOpener([](const std::string& url) {
        openedUrls.push_back(url);
        return true;
    });
}

}  // namespace app
