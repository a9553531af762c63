/*
 * Turns the world's object tree into a flat, sorted list of placed widgets, then uses that list
 * both to route touches and to draw. Layout rebuilds placed_ and panelPaths_ through Collect;
 * HitTest reads the list from the back, so the widget drawn last is hit first. PollInput lays out
 * once, handles touches, then hover; BuildDrawList lays out again, since updates may have moved
 * things in between. The list holds plain widget pointers, so it must be rebuilt after objects go
 * away, while anything kept across messages or frames is a Handle.
 */
#include "engine/ui/UIService.h"

#include <algorithm>

#include "engine/core/Message.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIUnderlay.h"

namespace engine {

// Touch state is static rather than owned by the world, so it would outlive this service if it
// were not reset here.
UIService::~UIService() { Touches::Reset(); }

// Walks depth first and appends parents before their children, the tree order that Layout's stable
// sort relies on for ties. An inactive or destroyed object drops its whole subtree. `alpha` is the
// product of the ancestors' alphas, and `panel` is -1 outside every panel.
void UIService::Collect(SceneObject& object, const UIRect& parentRect, const UIRect& clip,
                        float alpha, int panel) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    UIRect childParent = parentRect;
    UIRect childClip = clip;
    float childAlpha = alpha;
    bool first = true;
    for (UIWidget* w : object.GetComponents<UIWidget>()) {
        const UIRect rect = w->RectIn(parentRect);
        const float a = alpha * w->color.a;
        int widgetPanel = panel;
        UIRect widgetClip = clip;
        if (auto* p = dynamic_cast<UIPanel*>(w)) {
            // The path is the outer panel's path plus this depth: a panel of depth 3 inside one of
            // depth 10 gets {10, 3}. It is built as a copy because push_back can move the vector's
            // elements.
            std::vector<int> path = panel >= 0 ? panelPaths_[panel] : std::vector<int>{};
            path.push_back(p->depth);
            panelPaths_.push_back(std::move(path));
            widgetPanel = static_cast<int>(panelPaths_.size()) - 1;
            if (p->clip) widgetClip = clip.Intersect(rect);
        }
        // Further widgets on the same object are still laid out in the parent's rectangle, with
        // the parent's alpha and clip, and have no effect on the children's.
        if (first) {  // the first widget of an object is its children's parent
            childParent = rect;
            childAlpha = a;
            childClip = widgetClip;
            panel = widgetPanel;
            first = false;
        }
        // A disabled widget is only left out of the list; its rectangle and alpha still apply to
        // its children.
        if (w->enabled && a > 0)
            placed_.push_back(
                {w, rect, widgetClip, a, widgetPanel, static_cast<int>(placed_.size())});
    }
    // Alphas multiply, so nothing below a fully faded widget could show. Skipping the subtree also
    // keeps it from taking touches.
    if (childAlpha <= 0) return;
    for (Transform* child : object.transform().children())
        Collect(child->sceneObject(), childParent, childClip, childAlpha, panel);
}

const std::vector<UIService::Placed>& UIService::Layout() {
    placed_.clear();
    panelPaths_.clear();
    const UIRect screen = UIScreen::RectInUnits();
    for (SceneObject* root : world_.Roots()) Collect(*root, screen, screen, 1.0f, -1);
    static const std::vector<int> top{0};  // outside every panel: as a panel of depth 0
    auto path = [&](int panel) -> const std::vector<int>& {
        return panel >= 0 ? panelPaths_[panel] : top;
    };
    // Paths compare element by element, and a prefix sorts first: {0} < {10} < {10, -5}, so an
    // inner panel stays above its outer panel's own widgets even with a negative depth. Panels
    // with equal paths mix their widgets by widget depth.
    std::stable_sort(placed_.begin(), placed_.end(), [&](const Placed& a, const Placed& b) {
        if (a.panel != b.panel) {
            const auto& pa = path(a.panel);
            const auto& pb = path(b.panel);
            if (pa != pb) return pa < pb;
        }
        return a.widget->depth < b.widget->depth;
    });
    return placed_;
}

// Both the widget's rectangle and its clip must contain the point, so a list row scrolled out of
// its clipping panel cannot be pressed. Widgets without raycastTarget let the point through to
// those behind.
UIWidget* UIService::HitTest(Vec2 pixels) {
    const Vec2 p = UIScreen::PixelsToUnits(pixels);
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        if (it->widget->raycastTarget && it->rect.Contains(p) && it->clip.Contains(p))
            return it->widget;
    return nullptr;
}

void UIService::PollInput() {
    Touches::BeginFrame();
    // Without touches or a pointer there is no need for a layout. Open presses still count,
    // because a touch that vanished must release its widget.
    if (Touches::All().empty() && presses_.empty() && !Touches::PointerKnown()) return;
    Layout();
    HandleTouches();
    HandleHover();
}

// A touch stays bound to the object it went down on until it ends, wherever the finger moves. A
// tap that begins and ends within one frame gets its press, release and click in a single pass.
// Handlers can destroy objects, so the handle is tested again after messages.
void UIService::HandleTouches() {
    for (Touch& t : Touches::All()) {
        if (t.began && !t.claimed) {
            // The test uses where the finger went down, not where it is now, so a fast swipe still
            // presses the widget it started on.
            if (UIWidget* w = HitTest(t.startPosition)) {
                t.claimed = true;
                presses_[t.id] = {&w->sceneObject()};
                UIEvents::point_ = UIScreen::PixelsToUnits(t.startPosition);
                SendMessage(&w->sceneObject(), kOnPress, true);
            }
        }
        auto it = presses_.find(t.id);
        if (it == presses_.end()) continue;
        UIEvents::point_ = UIScreen::PixelsToUnits(t.position);
        if (t.delta != Vec2(0, 0) && it->second.object)
            SendMessage(it->second.object.Get(), kOnDrag, UIScreen::PixelsToUnits(t.delta));
        if (!t.ended) continue;
        Handle<SceneObject> object = it->second.object;
        // Erased before the release is sent, so that the loop at the end cannot release the same
        // press a second time.
        presses_.erase(it);
        if (!object) continue;
        SendMessage(object.Get(), kOnPress, false);
        if (!object) continue;
        Layout();  // the release may have changed what is on screen
        UIWidget* over = HitTest(t.position);
        // Lifting the finger elsewhere, or under another widget that now covers the object, gives
        // a release but no click. Landing on a child of the pressed object still counts.
        if (!over || !over->transform().IsChildOf(object->transform())) continue;
        UIEvents::point_ = UIScreen::PixelsToUnits(t.position);
        SendMessage(object.Get(), kOnClick);
        // Worked out before lastClicked_ is overwritten below.
        const bool twice = lastClicked_ == object.Get() &&
                           Time::unscaledTime - lastClickTime_ <= UIEvents::kDoubleClickSeconds;
        lastClicked_ = object;
        lastClickTime_ = Time::unscaledTime;
        if (twice && object) {
            SendMessage(object.Get(), kOnDoubleClick);
            // Forgetting the object makes the next click start a new pair: three quick clicks send
            // one double click, not two.
            lastClicked_ = nullptr;
        }
    }
    // Touches that vanished without an end (a reset) release their widgets too.
    for (auto it = presses_.begin(); it != presses_.end();) {
        if (Touches::Find(it->first)) {
            ++it;
            continue;
        }
        Handle<SceneObject> object = it->second.object;
        // The entry goes before the message is sent, and erase supplies the next valid iterator.
        it = presses_.erase(it);
        if (object) SendMessage(object.Get(), kOnPress, false);
    }
}

void UIService::HandleHover() {
    if (!Touches::PointerKnown()) return;
    UIWidget* over = HitTest(Touches::Pointer());
    SceneObject* now = over ? &over->sceneObject() : nullptr;
    // Messages go out only when the hovered object changes, not while the pointer moves within it.
    if (hovered_ == now) return;
    Handle<SceneObject> previous = hovered_;
    hovered_ = now;
    UIEvents::point_ = UIScreen::PixelsToUnits(Touches::Pointer());
    // The old object hears of the leave before the new one hears of the enter. hovered_ is tested
    // again because the leave handler may have destroyed the new object.
    if (previous) SendMessage(previous.Get(), kOnHover, false);
    if (hovered_) SendMessage(hovered_.Get(), kOnHover, true);
}

const UIDrawList& UIService::BuildDrawList() {
    list_.Clear();
    list_.windowWidth = Screen::width();
    list_.windowHeight = Screen::height();
    // Underlays go in first, which puts them beneath every widget.
    for (UIUnderlay* u : world_.FindAllOfType<UIUnderlay>()) u->DrawUnderWidgets(list_);
    const float scale = UIScreen::Scale();
    // Layout works in reference units; clip and rectangle become window pixels here, at the last
    // step.
    for (const Placed& p : Layout()) {
        list_.SetClip(UIScreen::UnitsToPixels(p.clip));
        UIDrawContext context{list_, UIScreen::UnitsToPixels(p.rect), scale, p.alpha};
        p.widget->Draw(context);
    }
    return list_;
}

}  // namespace engine
