/*
 * Turns the crawler's outcomes, screens and actions into JSON and back. One outcome serializer
 * serves two paths: a child process sends its outcome up a pipe with the drawn state, while an
 * action record in the crawl's file holds it without. Reading goes the other way: each line of the
 * file is parsed into a screen or an action, and both lists are then sorted by their order text,
 * because processes append their lines in whatever order they finish. Names and keys written here
 * must match those the readers look up.
 */
#include "app/CrawlRecord.h"

#include <algorithm>
#include <fstream>

namespace app {
namespace {

using engine::Json;

// A missing key gives an empty list, while an element that is not a string throws a
// Json::exception, which ReadCrawlRecords reports as an unreadable record.
std::vector<std::string> Strings(const Json& j, const char* key) {
    std::vector<std::string> out;
    if (j.contains(key))
        for (const Json& s : j.at(key)) out.push_back(s.get<std::string>());
    return out;
}

// These names go into the file and KindOf reads them back, so a new kind has to be added to both.
const char* KindName(CrawlAction::Kind k) {
    switch (k) {
        case CrawlAction::Kind::Tap:
            return "tap";
        case CrawlAction::Kind::BackKey:
            return "back";
        case CrawlAction::Kind::Fight:
            return "fight";
        case CrawlAction::Kind::Wait:
            break;
    }
    return "wait";
}

// A name it does not know becomes Wait instead of an error.
CrawlAction::Kind KindOf(const std::string& name) {
    if (name == "tap") return CrawlAction::Kind::Tap;
    if (name == "back") return CrawlAction::Kind::BackKey;
    if (name == "fight") return CrawlAction::Kind::Fight;
    return CrawlAction::Kind::Wait;
}

}  // namespace

// "effects" and "observable" are worked out from the other fields for whoever reads the JSON.
// OutcomeFromJson ignores them, and the outcome it builds works them out afresh.
Json ToJson(const CrawlOutcome& o, bool withDrawnState) {
    Json j = {{"scenes", o.scenes},
              {"shown", o.shown},
              {"hidden", o.hidden},
              {"messages", o.messages},
              {"sounds", o.sounds},
              {"records", o.records},
              {"placements", o.placements},
              {"urls", o.urls},
              {"quit", o.quit},
              {"changed", o.changed},
              {"log", o.log},
              {"stuck", o.stuck},
              {"endKey", o.endKey},
              {"endExplored", o.endExplored},
              {"frames", o.frames},
              {"effects", o.Effects()},
              {"observable", o.Observable()}};
    if (withDrawnState) j["drawn"] = o.drawn;
    return j;
}

// Fields that are absent keep an empty, false or zero value, so an outcome written without "drawn"
// still reads. A field of the wrong type throws.
CrawlOutcome OutcomeFromJson(const Json& j) {
    CrawlOutcome o;
    o.scenes = Strings(j, "scenes");
    o.shown = Strings(j, "shown");
    o.hidden = Strings(j, "hidden");
    o.messages = Strings(j, "messages");
    o.sounds = Strings(j, "sounds");
    o.records = Strings(j, "records");
    o.placements = Strings(j, "placements");
    o.urls = Strings(j, "urls");
    o.quit = j.value("quit", false);
    o.changed = Strings(j, "changed");
    o.log = Strings(j, "log");
    o.stuck = j.value("stuck", "");
    o.endKey = j.value("endKey", "");
    o.endExplored = j.value("endExplored", false);
    o.frames = j.value("frames", 0L);
    if (j.contains("drawn")) o.drawn = j.at("drawn").get<DrawnState>();
    return o;
}

// The key is written for readers of the JSON only. ReadCrawlRecords rebuilds it through
// CrawlView::Key, so scene, panels and the buttons' paths and blocked texts must come back
// unchanged or actions no longer find their screen.
Json ToJson(const ScreenRecord& r) {
    Json buttons = Json::array();
    for (const CrawlButton& b : r.view.buttons)
        buttons.push_back({{"path", b.path},
                           {"label", b.label},
                           {"tap", {b.tap.x, b.tap.y}},
                           {"blocked", b.blocked}});
    return {{"type", "screen"},        {"key", r.view.Key()}, {"scene", r.view.scene},
            {"panels", r.view.panels}, {"buttons", buttons},  {"overflows", r.view.overflows},
            {"from", r.from},          {"via", r.via},        {"family", r.family},
            {"order", r.order}};
}

Json ToJson(const ActionRecord& r) {
    return {{"type", "action"},
            {"screen", r.screen},
            {"kind", KindName(r.action.kind)},
            {"button", r.action.button},
            {"label", r.action.label},
            {"action", r.action.Name()},
            {"outcome", ToJson(r.outcome, false)},
            {"died", r.died},
            {"afterOutcome", r.afterOutcome},
            {"order", r.order}};
}

// All or nothing: one bad line gives nullopt, with `why` set, even if the lines before it were
// good. An empty file gives empty lists.
std::optional<CrawlRecords> ReadCrawlRecords(const std::string& file, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot read " + file;
        return std::nullopt;
    }
    CrawlRecords records;
    std::string line;
    try {
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            const Json j = Json::parse(line);
            // Whatever is not a screen is read as an action, and then fails if it lacks an
            // action's fields.
            if (j.at("type") == "screen") {
                ScreenRecord s;
                s.view.scene = j.at("scene");
                s.view.panels = Strings(j, "panels");
                s.view.overflows = Strings(j, "overflows");
                for (const Json& b : j.at("buttons"))
                    s.view.buttons.push_back(
                        {b.at("path"),
                         b.at("label"),
                         {b.at("tap")[0].get<float>(), b.at("tap")[1].get<float>()},
                         b.at("blocked")});
                s.from = j.at("from");
                s.via = j.at("via");
                s.family = j.value("family", "");
                s.order = j.value("order", "");
                records.screens.push_back(std::move(s));
            } else {
                ActionRecord a;
                a.screen = j.at("screen");
                a.action.kind = KindOf(j.at("kind"));
                a.action.button = j.at("button");
                a.action.label = j.at("label");
                a.outcome = OutcomeFromJson(j.at("outcome"));
                a.died = j.at("died");
                a.afterOutcome = j.at("afterOutcome");
                a.order = j.value("order", "");
                records.actions.push_back(std::move(a));
            }
        }
    } catch (const Json::exception& e) {
        why = file + " holds a record that cannot be read: " + e.what();
        return std::nullopt;
    }
    // Plain text comparison is enough because the level leads: "010003" (one press) sorts before
    // "0200000000" (two presses). The sort is stable, so an action's outcome stays ahead of the
    // later record of its process dying, which has the same order text.
    auto byOrder = [](const auto& a, const auto& b) { return a.order < b.order; };
    std::stable_sort(records.screens.begin(), records.screens.end(), byOrder);
    std::stable_sort(records.actions.begin(), records.actions.end(), byOrder);
    return records;
}

}  // namespace app
