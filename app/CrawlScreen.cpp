/*
 * Reads the running world's laid-out widgets into two pictures. LookAtScreen lists panels,
 * misfitting labels and buttons, testing whether a tap would reach each button; CrawlView::Key
 * condenses that into the name by which the crawl tells screens apart. LookAtDrawnState writes
 * down how each widget and the 3D view look, and ChangedWidgets compares two such states to show
 * what differs. Both readers take the layout as it is at the moment of the call and return copies
 * as text and numbers, so a result can be compared after the world has moved on.
 */
#include "app/CrawlScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITap.h"

namespace app {
namespace {

// Some component of the object answers a click (a UIButton or a screen's own handler).
bool AnswersClick(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (c->type().FindMessage(engine::kOnClick.hash)) return true;
    return false;
}

// Takes the first label in the object's hierarchy that is active and has text, then the object's
// own sprite name. With neither, the button has an empty label and is known by its path alone.
std::string ButtonLabel(const engine::SceneObject& object) {
    for (const engine::UILabel* label : object.GetComponentsInChildren<engine::UILabel>())
        if (label->sceneObject().activeInHierarchy() && !label->PlainText().empty())
            return label->PlainText();
    if (const auto* sprite = object.GetComponent<engine::UISprite>())
        return "[sprite " + sprite->spriteName + "]";
    return "";
}

// A line break becomes the two characters \n, so that a label's overflow stays on one line of the
// report.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

}  // namespace

// Blocked buttons are left out, so a button that becomes disabled or covered gives the screen
// another key. Records are matched by this text after being read back, so it must depend only on
// fields that are stored, and a change to it parts old action records from their screens.
std::string CrawlView::Key() const {
    std::string key = scene;
    for (const std::string& p : panels) key += " + " + p;
    // Another page of a panel (a map's stage list, a tab's grid) has other buttons.
    std::string pressable;
    int count = 0;
    for (const CrawlButton& b : buttons)
        if (b.blocked.empty()) pressable += b.path + "\n", ++count;
    char tag[40];
    // Keeps the low 16 bits of the hash as four hexadecimal digits; the count beside it helps tell
    // pages apart.
    std::snprintf(tag, sizeof tag, " [%d buttons %04zx]", count,
                  std::hash<std::string>{}(pressable)&0xFFFF);
    return key + tag;
}

// Without a UI service the view holds the scene name alone.
CrawlView LookAtScreen(engine::World& world) {
    CrawlView view;
    view.scene = world.ActiveSceneName();
    auto* ui = world.GetService<engine::UIService>();
    if (!ui) return view;
    const std::vector<engine::UIService::Placed> placed = ui->Layout();
    const engine::Vec2 window(static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    for (const engine::UIService::Placed& p : placed) {
        engine::SceneObject& object = p.widget->sceneObject();
        // These tests do not exclude each other: one widget may give a panel or an overflow and
        // still go on to be a button.
        if (dynamic_cast<engine::UIPanel*>(p.widget)) view.panels.push_back(object.Path());
        if (auto* label = dynamic_cast<engine::UILabel*>(p.widget))
            if (std::string why = label->Misfit(); !why.empty())
                view.overflows.push_back(object.Path() + " " + Quoted(label->PlainText()) + " " +
                                         why);
        // A button takes touches through the first widget of its object.
        if (!p.widget->raycastTarget || object.GetComponent<engine::UIWidget>() != p.widget ||
            !AnswersClick(object))
            continue;
        CrawlButton b;
        b.path = object.Path();
        b.label = ButtonLabel(object);
        b.tap = engine::TapPoint(*p.widget);
        // The order of the tests decides which reason is given: a disabled button that is also
        // covered is called "disabled". The hit test comes last, once the point is known to lie in
        // the window.
        const auto* button = object.GetComponent<engine::UIButton>();
        if (button && (!button->isEnabled || !button->enabled)) {
            b.blocked = "disabled";
        } else if (b.tap.x < 0 || b.tap.y < 0 || b.tap.x >= window.x || b.tap.y >= window.y) {
            b.blocked = "off the screen";
        } else if (engine::UIWidget* top = ui->HitTest(b.tap); top != p.widget) {
            b.blocked = top ? "covered by " + top->sceneObject().Path() : "not hit where drawn";
        }
        // Blocked buttons are kept as well, since the report lists them with the reason they were
        // not pressed.
        view.buttons.push_back(std::move(b));
    }
    // Key joins the panels in this order, so sorting keeps it the same when only the layout order
    // differs. Panels sharing a path are named once.
    std::sort(view.panels.begin(), view.panels.end());
    view.panels.erase(std::unique(view.panels.begin(), view.panels.end()), view.panels.end());
    // The order feeds the hash in Key and also the index of each action, from which the crawl
    // builds its paths.
    std::sort(view.buttons.begin(), view.buttons.end(),
              [](const CrawlButton& a, const CrawlButton& b) { return a.path < b.path; });
    return view;
}

DrawnState LookAtDrawnState(engine::World& world) {
    DrawnState state;
    auto* ui = world.GetService<engine::UIService>();
    if (!ui) return state;
    std::map<std::string, int> widgetsOf;  // a second widget of an object is "PATH#1"
    for (const engine::UIService::Placed& p : ui->Layout()) {
        const engine::SceneObject& object = p.widget->sceneObject();
        std::string path = object.Path();
        if (path.starts_with("SystemMessage")) continue;
        std::string look;
        // A later match replaces an earlier one. A widget of none of these kinds is still
        // recorded, by its place and alpha.
        if (auto* label = dynamic_cast<engine::UILabel*>(p.widget)) look = "text " + label->text;
        if (auto* sprite = dynamic_cast<engine::UISprite*>(p.widget))
            look = "frame " + sprite->spriteName;
        if (auto* bar = dynamic_cast<engine::UIProgressBar*>(p.widget))
            look = "value " + std::to_string(std::lround(bar->value * 100));
        char place[96];
        std::snprintf(place, sizeof place, " at %.0f,%.0f %.0fx%.0f alpha %.1f", p.rect.x, p.rect.y,
                      p.rect.width, p.rect.height, p.alpha);
        // The count goes up after use, so an object's first widget is "#0" and its second "#1".
        state[path + "#" + std::to_string(widgetsOf[path]++)] = look + place;
    }
    // What a press does in the 3D world: the view moves (a jump) or zooms (a scope), something is
    // made (a bomb).
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 at = camera->transform().position();
        const engine::Vec3 ahead = camera->transform().forward();
        char view[160];
        std::snprintf(view, sizeof view, "at %.2f,%.2f,%.2f looking %.2f,%.2f,%.2f over %.0f deg",
                      at.x, at.y, at.z, ahead.x, ahead.y, ahead.z, camera->fieldOfView);
        state["(the 3D view)#0"] = view;
    }
    // Only the number of root objects is noted, so one made and one removed between two looks
    // cancel out.
    state["(3D objects)#0"] = std::to_string(world.Roots().size());
    return state;
}

std::vector<std::string> ChangedWidgets(const DrawnState& before, const DrawnState& after) {
    std::vector<std::string> changed;
    // Cuts at the last '#', so "Lobby/Shop#0" and "Lobby/Shop#1" both become "Lobby/Shop" and a
    // '#' within a path survives.
    auto name = [](const std::string& key) { return key.substr(0, key.rfind('#')); };
    for (const auto& [key, look] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != look) changed.push_back(name(key));
    }
    // Widgets in both states were compared above; this finds only those that are gone.
    for (const auto& [key, look] : before)
        if (!after.count(key)) changed.push_back(name(key));
    // The sort must come first, because unique drops only neighbouring duplicates, such as two
    // changed widgets of one object.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

}  // namespace app
