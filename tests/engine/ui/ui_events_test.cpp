/*
 * Feeds taps, drags and a mouse pointer to widgets and checks what their components hear. Touch
 * input is set through static calls on Touches and takes effect when Frame runs, while Tap does a
 * whole press and release by itself. EventLog records the messages that reach one widget, and
 * Probe counts the calls made through button and slider bindings. The Calls list is reached
 * through a free function and not the fixture, so tests that count in it clear it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "support/Probe.h"
#include "support/UiWorld.h"

using engine::Vec2;

namespace {

// Records the touch events its object receives.
class EventLog : public engine::Component {
public:
    std::vector<std::string> events;
    void OnPress(bool down) { events.push_back(down ? "press" : "release"); }
    void OnClick() { events.push_back("click"); }
    void OnDoubleClick() { events.push_back("double"); }
    void OnHover(bool over) { events.push_back(over ? "over" : "out"); }
    void OnDrag(Vec2) {
        // The number of drag messages is not under test, so a run of them is kept as one entry.
        // The empty check must come before back().
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    static void Describe(engine::TypeBuilder<EventLog>& t) {
        t.Message("OnPress", &EventLog::OnPress);
        t.Message("OnClick", &EventLog::OnClick);
        t.Message("OnDoubleClick", &EventLog::OnDoubleClick);
        t.Message("OnHover", &EventLog::OnHover);
        t.Message("OnDrag", &EventLog::OnDrag);
    }
};

using Events = std::vector<std::string>;

class UIEventsTest : public ::testing::Test {
protected:
    // The returned log belongs to the widget's object, so a test gets back to the sprite through
    // its sceneObject(). Touches are switched on explicitly, since a widget without raycastTarget
    // is passed over.
    EventLog* LoggedWidget(const std::string& name, float x, float y, float w, float h,
                           int depth = 0, engine::Transform* parent = nullptr) {
        auto* widget = ui.Add<engine::UISprite>(name, x, y, w, h, parent);
        widget->raycastTarget = true;
        widget->depth = depth;
        return widget->sceneObject().AddComponent<EventLog>();
    }
    test::UiWorld ui;
};

}  // namespace

TEST_F(UIEventsTest, a_tap_on_a_button_calls_its_handlers_in_order_with_and_without_an_argument) {
    test::Calls().clear();
    auto* target = ui.world.CreateObject("Game")->AddComponent<test::Probe>();
    target->label = "game";
    auto* sprite = ui.Add<engine::UISprite>("Fire", 100, 100, 200, 80);
    auto* button = sprite->sceneObject().AddComponent<engine::UIButton>();
    // The third field is the argument, empty for a call without one. The last entry names a method
    // that does not exist, and the tap must still get through the list.
    button->onClick = {{&target->sceneObject(), "Hit", 3},
                       {&target->sceneObject(), "Ping", {}},
                       {&target->sceneObject(), "NoSuchMethod", {}}};
    ui.Frame();
    test::Calls().clear();

    ui.Tap({150, 120});
    // Hits grow by the argument, so 3 shows both that it arrived and that the call ran once; twice
    // would give 6.
    EXPECT_EQ(target->hits, 3);
    EXPECT_EQ(std::count(test::Calls().begin(), test::Calls().end(), "game.Ping"), 1);

    ui.Tap({50, 50});  // beside the button
    EXPECT_EQ(target->hits, 3);

    button->isEnabled = false;
    ui.Tap({150, 120});
    EXPECT_EQ(target->hits, 3);
}

TEST_F(UIEventsTest, the_touch_goes_to_the_topmost_visible_target_under_the_finger) {
    auto* back = LoggedWidget("Back", 0, 0, 400, 400, 5);
    auto* front = LoggedWidget("Front", 0, 0, 400, 400, 9);
    auto* panel = ui.Add<engine::UIPanel>("Pause", 0, 0, 1280, 720);
    panel->stretch = true;
    panel->depth = 1;
    auto* overlay = LoggedWidget("Overlay", 0, 0, 400, 400, 0, &panel->transform());

    struct Case {
        const char* what;
        std::function<void()> change;
        EventLog* expected;
    };
    // The cases depend on their order, because each change stays in force for the next: the
    // overlay is hidden, then the front widget made transparent, then the back one passed through,
    // until no target is left. The third case changes nothing and checks depth 9 against 5.
    const Case cases[] = {
        {"a higher panel beats any widget depth", [] {}, overlay},
        {"a hidden panel takes nothing", [&] { panel->Hide(); }, front},
        {"within a panel, the higher depth wins", [] {}, front},
        {"a transparent widget takes nothing",
         [&] { front->sceneObject().GetComponent<engine::UISprite>()->SetAlpha(0); }, back},
        {"a widget that takes no touches is passed through",
         [&] { back->sceneObject().GetComponent<engine::UISprite>()->raycastTarget = false; },
         nullptr},
    };
    for (const Case& c : cases) {
        for (EventLog* log : {back, front, overlay}) log->events.clear();
        c.change();
        for (int i = 0; i < 30; ++i) ui.Frame();  // no double clicks across cases
        ui.Tap({200, 200});
        for (EventLog* log : {back, front, overlay})
            EXPECT_EQ(log->events,
                      log == c.expected ? Events({"press", "release", "click"}) : Events{})
                << c.what << " (" << log->sceneObject().name << ")";
    }
}

TEST_F(UIEventsTest, a_clipping_panel_hides_its_children_outside_it_from_touches) {
    auto* list = ui.Add<engine::UIPanel>("List", 0, 0, 300, 300);
    list->stretch = false;
    list->clip = true;
    // The row covers y from 250 to 350 and the panel ends at 300, so 320 is on the row but cut
    // off, and 280 is on both.
    auto* row = LoggedWidget("Row", 0, 250, 300, 100, 0, &list->transform());
    ui.Tap({100, 320});  // on the row, below the panel's edge
    EXPECT_TRUE(row->events.empty());
    ui.Tap({100, 280});
    EXPECT_EQ(row->events, Events({"press", "release", "click"}));
}

TEST_F(UIEventsTest, a_finger_that_leaves_the_widget_before_lifting_is_no_click) {
    auto* log = LoggedWidget("Button", 100, 100, 100, 100);
    // Each step gets a frame of its own, so press, move and lift are handled separately. The
    // release still goes to the widget that took the press, though the finger is at x = 400 and
    // the widget ends at 200.
    engine::Touches::Begin(7, {150, 150});
    ui.Frame();
    engine::Touches::Move(7, {400, 150});
    ui.Frame();
    engine::Touches::End(7, {400, 150});
    ui.Frame();
    EXPECT_EQ(log->events, Events({"press", "drag", "release"}));
}

TEST_F(UIEventsTest, two_quick_clicks_are_a_double_click_and_slow_ones_are_not) {
    auto* log = LoggedWidget("Button", 100, 100, 100, 100);
    ui.Tap({150, 150});
    ui.Tap({150, 150});
    // The double click comes on top of the second click and after it, so a handler for single
    // clicks runs twice.
    EXPECT_EQ(log->events,
              Events({"press", "release", "click", "press", "release", "click", "double"}));
    log->events.clear();
    for (int i = 0; i < 30; ++i) ui.Frame();  // half a second
    ui.Tap({150, 150});
    EXPECT_EQ(log->events, Events({"press", "release", "click"}));
}

TEST_F(UIEventsTest, the_mouse_pointer_hovers_over_and_out) {
    auto* log = LoggedWidget("Button", 100, 100, 100, 100);
    engine::Touches::SetPointer({150, 150});
    // The second frame with the pointer at rest must not add another "over": hover is sent on a
    // change only.
    ui.Frame();
    ui.Frame();
    engine::Touches::SetPointer({500, 500});
    ui.Frame();
    EXPECT_EQ(log->events, Events({"over", "out"}));
}

TEST_F(UIEventsTest, a_slider_follows_the_finger_and_reports_each_change) {
    test::Calls().clear();
    auto* target = ui.world.CreateObject("Sensity")->AddComponent<test::Probe>();
    target->label = "s";
    auto* slider = ui.Add<engine::UISlider>("Bar", 100, 100, 400, 40);
    slider->onChange = {{&target->sceneObject(), "Ping", {}}};
    // The finger's share of the width is rounded to the nearest step: (460 - 100) / 400 = 0.9 is
    // 3.6 steps of 0.25 and becomes 4 steps.
    slider->numberOfSteps = 5;              // 0, 0.25, 0.5, 0.75, 1
    engine::Touches::Begin(1, {200, 120});  // a quarter along
    ui.Frame();
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    engine::Touches::Move(1, {460, 120});  // nine tenths: snaps to 1
    ui.Frame();
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    engine::Touches::Move(1, {900, 120});  // past the end: stays 1, no change reported
    // Move and lift fall in the same frame. At x = 900 the share would be 2, held to 1.
    engine::Touches::End(1, {900, 120});
    ui.Frame();
    EXPECT_EQ(std::count(test::Calls().begin(), test::Calls().end(), "s.Ping"), 2);
}

TEST_F(UIEventsTest, a_pressed_button_looks_pressed_and_gets_its_look_back) {
    auto* sprite = ui.Add<engine::UISprite>("Btn", 100, 100, 100, 100);
    sprite->color = {0.2f, 0.4f, 1, 1};
    auto* button = sprite->sceneObject().AddComponent<engine::UIButton>();
    button->pressedSprite = "ButtonPressed_Green";
    button->normalSprite = "ButtonDefault";
    engine::Touches::Begin(1, {150, 150});
    ui.Frame();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(sprite->spriteName, "ButtonPressed_Green");
    EXPECT_LT(sprite->DrawnColor(1).b, 1.0f);
    EXPECT_EQ(sprite->color, engine::Color(0.2f, 0.4f, 1, 1));  // the look only tints it
    EXPECT_LT(sprite->transform().localScale.x, 1.0f);
    engine::Touches::End(1, {150, 150});
    ui.Frame();
    EXPECT_EQ(sprite->spriteName, "ButtonDefault");
    EXPECT_EQ(sprite->DrawnColor(1), engine::Color(0.2f, 0.4f, 1, 1));
    EXPECT_EQ(sprite->transform().localScale, engine::Vec3(1));
}

// A tab lit or unlit by the game while the mouse rests on it keeps that colour when the
// mouse leaves: the button's hover look never brings back the colour it had before.
TEST_F(UIEventsTest, a_colour_set_while_a_button_is_hovered_stays_when_the_mouse_leaves) {
    auto* sprite = ui.Add<engine::UISprite>("Tab", 100, 100, 100, 100);
    sprite->sceneObject().AddComponent<engine::UIButton>();
    engine::Touches::SetPointer({150, 150});
    ui.Frame();
    // Confirms that the hover look is on before the colour changes; without it the last check
    // would prove nothing.
    EXPECT_LT(sprite->DrawnColor(1).r, 1.0f);  // hovered
    sprite->color = {0, 1, 0, 1};              // lit as chosen
    engine::Touches::SetPointer({500, 500});
    ui.Frame();
    EXPECT_EQ(sprite->DrawnColor(1), engine::Color(0, 1, 0, 1));
}

TEST_F(UIEventsTest, a_button_bound_to_its_own_click_is_refused_when_its_scene_loads) {
    const std::string saved = engine::ContentDir();
    engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/bad");
    engine::DebugLog::Clear();
    const bool clean = ui.world.scenes().LoadNow("SelfClick");
    // The content directory is global, so it is put back before the first check that could end the
    // test.
    engine::SetContentDir(saved);
    EXPECT_FALSE(clean);  // built, with the refused binding reported
    EXPECT_EQ(ui.world.ActiveSceneName(), "SelfClick");
    // The report must lead to the entry: the scene file, the path inside it down to the index in
    // onClick, and the button's own path.
    EXPECT_TRUE(engine::DebugLog::Contains(
        "scenes/SelfClick.json: objects[0].children[0].components[2].onClick[0]: the button "
        "\"Menu/Back\" sends \"OnClick\" to its own object"));
    auto back = ui.world.Find("Menu/Back");
    ASSERT_TRUE(back);
    ui.Frame();

    ui.Tap({140, 140});  // returns: the click no longer calls itself
    EXPECT_EQ(back->GetComponent<test::Probe>()->hits, 1);  // the entry that is fine still runs
}

TEST_F(UIEventsTest, a_click_that_loops_back_through_another_button_is_heard_once_each) {
    auto* counter = ui.world.CreateObject("Counter")->AddComponent<test::Probe>();
    auto* a = ui.Add<engine::UISprite>("A", 100, 100, 90, 90)
                  ->sceneObject()
                  .AddComponent<engine::UIButton>();
    auto* b = ui.Add<engine::UISprite>("B", 300, 100, 90, 90)
                  ->sceneObject()
                  .AddComponent<engine::UIButton>();
    a->onClick = {{&b->sceneObject(), "OnClick", {}}};
    // The looping entry comes before Hit, so the count also shows that b goes on with its list
    // after the loop is cut. Tapping A runs a, then b, then reaches a again, where it must stop;
    // Hit then runs once.
    b->onClick = {{&a->sceneObject(), "OnClick", {}}, {&counter->sceneObject(), "Hit", 1}};
    ui.Frame();

    ui.Tap({140, 140});
    EXPECT_EQ(counter->hits, 1);
    ui.Tap({340, 140});
    EXPECT_EQ(counter->hits, 2);
}
