/*
 * Judges a crawl's records and writes the verdict as text or JSON. MakeCrawlReport walks the
 * actions for faults of single presses, then the screens for missing ways home and labels that do
 * not fit, and last compares the allow-list and the scene files with what was met. Its findings go
 * through Add, which looks for an allowance and notes the entry as used, so the unused entries can
 * be listed only after the last finding. The two writers take the same records again beside the
 * finished report, since the report holds the problems and totals but not the single screens and
 * actions.
 */
#include "app/CrawlReport.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include "app/CrawlAllowList.h"

namespace app {
namespace {

constexpr const char* kHome = "3_Lobby";   // where every way back leads
constexpr std::size_t kLogLinesShown = 6;  // per screen in the text

// Cuts a key at its first space: "7_Select + Panels [18 buttons 3fa2]" gives "7_Select". This
// relies on scene names without spaces; a key with no space comes back whole.
std::string SceneOf(const std::string& key) { return key.substr(0, key.find_first_of(" ")); }

// A back-key allowance names a panel while which the back key rightly does nothing: the first
// panel the screen shows that has one, else "".
std::string PanelAllowingNoBack(const CrawlView& screen) {
    for (const std::string& panel : screen.panels)
        if (FindAllowance("back key ignored", screen.scene, panel)) return panel;
    return "";
}

std::string Joined(const std::vector<std::string>& items, const char* between) {
    std::string out;
    for (const std::string& i : items) out += (out.empty() ? "" : between) + i;
    return out;
}

std::string Described(const CrawlAction& a) {
    return a.kind == CrawlAction::Kind::Tap ? "tap \"" + a.label + "\" " + a.button : a.Name();
}

// The screens (keys) from which some chain of actions leads to the lobby. An action may end in
// a scene crawled before at a screen that was not claimed itself: it counts as that scene. The
// pages of one family share their ways out (the first page had the back key tried).
std::set<std::string> ScreensWithWayHome(const CrawlRecords& r) {
    // Works backwards from the lobby's screens until nothing more can be added. `screens` holds
    // the keys that have a record, to tell them from end keys that were never claimed.
    std::set<std::string> good, goodScenes, goodFamilies, screens;
    auto mark = [&](const ScreenRecord& s) {
        good.insert(s.view.Key());
        goodScenes.insert(s.view.scene);
        goodFamilies.insert(s.family);
    };
    for (const ScreenRecord& s : r.screens) {
        screens.insert(s.view.Key());
        if (s.view.scene == kHome) mark(s);
    }
    // One pass is not enough, since an action may be listed before the one it depends on. With A
    // leading to B and B to the lobby, A's action is passed over while B is still unmarked, and
    // the next pass takes it. The sets only grow, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ActionRecord& a : r.actions) {
            const std::string& to = a.outcome.endKey;
            // An action that died, quit the game or has no end key shows no way on, and the start
            // record belongs to no screen.
            if (a.screen.empty() || !a.died.empty() || a.outcome.quit || to.empty() ||
                good.count(a.screen))
                continue;
            // A recorded end screen must be good itself. Only an end key without a record may
            // stand on its scene alone.
            if (good.count(to) || (!screens.count(to) && goodScenes.count(SceneOf(to)))) {
                good.insert(a.screen);
                goodScenes.insert(SceneOf(a.screen));
                grew = true;
            }
        }
        // The action loop marks a key and its scene but not its family. This passes the mark from
        // a good page to its family, and from a good family to its other pages.
        for (const ScreenRecord& s : r.screens) {
            const bool isGood = good.count(s.view.Key()) > 0;
            if (isGood && !goodFamilies.count(s.family)) mark(s), grew = true;
            if (!isGood && goodFamilies.count(s.family)) mark(s), grew = true;
        }
    }
    return good;
}

// Allowed problems are listed too, with their reason, and only those without one make Failed true.
// `used` keeps the addresses of the entries, which MakeCrawlReport compares with those in the
// allow-list.
void Add(CrawlReport& report, std::set<const CrawlAllowance*>& used, std::string fault,
         const std::string& screen, std::string object, std::string what) {
    CrawlProblem p{std::move(fault),  screen,          SceneOf(screen),
                   std::move(object), std::move(what), ""};
    // The lookup reads the fields of `p` because the parameters have been moved into it.
    if (const CrawlAllowance* a = FindAllowance(p.fault, p.scene, p.object)) {
        p.allowedBecause = a->reason;
        used.insert(a);
    }
    report.problems.push_back(std::move(p));
}

// What an action did, in a few words, with its fault if it has one.
std::string OutcomeText(const ActionRecord& a) {
    // Without an outcome the record holds a default one, whose effects would say nothing true
    // about the press.
    if (!a.died.empty() && !a.afterOutcome) return a.died;
    std::string text = Joined(a.outcome.Effects(), "; ");
    if (!a.died.empty()) text += "; then its process died crawling on: " + a.died;
    return text;
}

}  // namespace

bool CrawlReport::Failed() const {
    return std::any_of(problems.begin(), problems.end(),
                       [](const CrawlProblem& p) { return p.allowedBecause.empty(); });
}

// An action gets at most one fault, tested in this order: died, stuck, silent tap, ignored back
// key. A press that crashed is therefore not called silent as well.
CrawlReport MakeCrawlReport(const CrawlRecords& r, const std::vector<std::string>& sceneFiles) {
    CrawlReport report;
    std::set<const CrawlAllowance*> used;
    report.screens = static_cast<int>(r.screens.size());
    std::set<std::string> reached;
    for (const ScreenRecord& s : r.screens) reached.insert(s.view.scene);
    // The button that opened a page is pressed on it again (a pager's next page); a tab so
    // pressed shows what is shown already.
    std::set<std::string> pressedOnItsOwnPage;
    std::map<std::string, const CrawlView*> viewOf;  // by screen key
    for (const ScreenRecord& s : r.screens) {
        // The newline keeps key and action name apart. The silent test below builds the same text
        // from the action's screen and name, so both must be put together alike.
        pressedOnItsOwnPage.insert(s.view.Key() + "\n" + s.via);
        viewOf.emplace(s.view.Key(), &s.view);
    }
    for (const ActionRecord& a : r.actions) {
        // Counts scenes an action merely passed through, and those of the start record, which is
        // why this stands before the skip below.
        reached.insert(a.outcome.scenes.begin(), a.outcome.scenes.end());
        if (a.screen.empty()) continue;  // the start
        ++report.presses;
        const std::string object = a.action.button;
        if (!a.died.empty()) {
            // A death text starting with "hang" is a hang; any other, such as "ended without an
            // outcome", counts as a crash.
            Add(report, used, a.died.starts_with("hang") ? "hang" : "crash", a.screen, object,
                Described(a.action) + ": " + a.died);
        } else if (!a.outcome.stuck.empty()) {
            Add(report, used, "hang", a.screen, object,
                Described(a.action) + ": " + a.outcome.stuck);
        } else if (a.action.kind == CrawlAction::Kind::Tap && !a.outcome.Observable() &&
                   !pressedOnItsOwnPage.count(a.screen + "\n" + a.action.Name())) {
            Add(report, used, "silent", a.screen, object,
                Described(a.action) + ": " + Joined(a.outcome.Effects(), "; "));
        } else if (a.action.kind == CrawlAction::Kind::BackKey && !a.outcome.Observable()) {
            // Every screen answers the back key: it goes back, closes a panel or pauses.
            const auto view = viewOf.find(a.screen);
            // The object here is a panel, not a button, so that an allowance can be given for that
            // panel. It is empty if no panel has one or the screen has no record.
            Add(report, used, "back key ignored", a.screen,
                view == viewOf.end() ? "" : PanelAllowingNoBack(*view->second),
                "back key: " + Joined(a.outcome.Effects(), "; "));
        }
    }
    const std::set<std::string> home = ScreensWithWayHome(r);
    std::set<std::string> misfits;  // a label of a scene is told once, on its first screen
    for (const ScreenRecord& s : r.screens) {
        const std::string key = s.view.Key();
        if (!home.count(key))
            Add(report, used, "no way back", key, "",
                "no button, back key or wait leads back to " + std::string(kHome));
        // The object is the text before the first space and quote: "Lobby/Title "Shop" needs
        // 312x40 in 200x40" gives "Lobby/Title". The whole text is the key in `misfits`, so the
        // same label with other words is told again.
        for (const std::string& o : s.view.overflows)
            if (misfits.insert(s.view.scene + "\n" + o).second)
                Add(report, used, "overflow", key, o.substr(0, o.find(" \"")), "label " + o);
    }
    // Must go by reference: a copy would have another address and never be found in `used`.
    for (const CrawlAllowance& a : CrawlAllowList())
        if (!used.count(&a))
            report.unusedAllowances.push_back(a.fault + " " + a.scene + " " + a.object);
    report.scenesReached.assign(reached.begin(), reached.end());
    // Keeps the order of `sceneFiles`, so the list is sorted only if that is.
    for (const std::string& name : sceneFiles)
        if (!reached.count(name)) report.scenesNotReached.push_back(name);
    return report;
}

// Groups the actions by screen first, as pointers into `r`. Looking up a key without actions makes
// an empty list, so neither the start nor a page without actions needs a test of its own.
void PrintCrawlReport(const CrawlRecords& r, const CrawlReport& report, std::ostream& out) {
    std::map<std::string, std::vector<const ActionRecord*>> byScreen;
    for (const ActionRecord& a : r.actions) byScreen[a.screen].push_back(&a);
    for (const ActionRecord* a : byScreen[""])
        out << "start: " << Joined(a->outcome.scenes, " > ") << "\n";
    for (const ScreenRecord& s : r.screens) {
        const std::string key = s.view.Key();
        out << "\nscreen " << key << "\n";
        if (!s.from.empty()) out << "  reached from " << s.from << " by " << s.via << "\n";
        // A later page of a family gets no actions, not even a wait, when it has no button new to
        // the family.
        if (byScreen[key].empty())
            out << "  its buttons were pressed on another page of " << s.family << "\n";
        // Log lines are gathered over all actions of the screen, each different line once, in the
        // order first met.
        std::vector<std::string> log;
        for (const ActionRecord* a : byScreen[key]) {
            out << "  " << Described(a->action) << ": " << OutcomeText(*a) << "\n";
            for (const std::string& line : a->outcome.log)
                if (std::find(log.begin(), log.end(), line) == log.end()) log.push_back(line);
        }
        for (const CrawlButton& b : s.view.buttons)
            if (!b.blocked.empty())
                out << "  not pressed: \"" << b.label << "\" " << b.path << " (" << b.blocked
                    << ")\n";
        for (std::size_t i = 0; i < log.size() && i < kLogLinesShown; ++i)
            out << "  log: " << log[i] << "\n";
        // With nine different lines, six are printed and this tells of 3 more.
        if (log.size() > kLogLinesShown)
            out << "  log: ... " << log.size() - kLogLinesShown
                << " more lines (--json has them)\n";
        for (const std::string& o : s.view.overflows) out << "  overflow: " << o << "\n";
    }
    out << "\nscreens reached: " << report.screens << ", actions done: " << report.presses << "\n";
    out << "scenes reached (" << report.scenesReached.size()
        << "): " << Joined(report.scenesReached, ", ") << "\n";
    out << "scenes not reached (" << report.scenesNotReached.size()
        << "): " << Joined(report.scenesNotReached, ", ") << "\n";
    // Reading a fault that never occurred gives 0, so the closing summary can name the six faults
    // whether or not they were found.
    std::map<std::string, int> counts, failing;
    for (const CrawlProblem& p : report.problems) {
        ++counts[p.fault];
        if (p.allowedBecause.empty()) ++failing[p.fault];
        out << (p.allowedBecause.empty() ? "PROBLEM " : "allowed ") << p.fault << " on " << p.screen
            << ": " << p.what;
        if (!p.allowedBecause.empty()) out << " (allowed: " << p.allowedBecause << ")";
        out << "\n";
    }
    if (!report.unusedAllowances.empty())
        out << "allow-list entries this crawl did not need: "
            << Joined(report.unusedAllowances, "; ") << "\n";
    out << "crawl:";
    // These names must be spelled as they are passed to Add, or their problems are printed above
    // but missing from the totals.
    for (const char* fault :
         {"crash", "hang", "no way back", "back key ignored", "silent", "overflow"})
        out << " " << counts[fault] << " " << fault << " (" << failing[fault] << " not allowed)"
            << (std::string(fault) == "overflow" ? "" : ",");
    out << "\ncrawl: " << (report.Failed() ? "FAILED" : "passed") << "\n";
}

engine::Json CrawlReportJson(const CrawlRecords& r, const CrawlReport& report) {
    using engine::Json;
    Json screens = Json::array();
    for (const ScreenRecord& s : r.screens) {
        Json j = ToJson(s);
        Json actions = Json::array();
        // Actions are matched by the screen's key, in the crawl's order. The start record has an
        // empty screen and so is left out here and given as "start" below.
        for (const ActionRecord& a : r.actions)
            if (a.screen == s.view.Key()) actions.push_back(ToJson(a));
        j["actions"] = std::move(actions);
        screens.push_back(std::move(j));
    }
    Json problems = Json::array();
    for (const CrawlProblem& p : report.problems)
        problems.push_back({{"fault", p.fault},
                            {"screen", p.screen},
                            {"scene", p.scene},
                            {"object", p.object},
                            {"what", p.what},
                            {"allowedBecause", p.allowedBecause}});
    // Stays an empty array if there is no start record.
    Json start = Json::array();
    for (const ActionRecord& a : r.actions)
        if (a.screen.empty()) start = a.outcome.scenes;
    return {{"start", start},
            {"screens", std::move(screens)},
            {"scenesReached", report.scenesReached},
            {"scenesNotReached", report.scenesNotReached},
            {"problems", std::move(problems)},
            {"unusedAllowances", report.unusedAllowances},
            {"failed", report.Failed()}};
}

}  // namespace app
