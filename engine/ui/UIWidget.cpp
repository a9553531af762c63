/*
 * Works out a widget's rectangle, alpha and panel on demand by climbing the object tree, with
 * nothing cached, so the answers follow the current transforms and fields. UIService uses RectIn
 * directly while it walks down the tree; ScreenRect reaches the same formula by recursing up to
 * the screen.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreen.h"

namespace engine {
namespace {

// The search starts above the object itself and passes over ancestors that have no widget.
UIWidget* ParentWidget(const SceneObject& object) {
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        if (auto* w = t->sceneObject().GetComponent<UIWidget>()) return w;
    return nullptr;
}

}  // namespace

UIRect UIWidget::ScreenRect() const {
    const UIWidget* parentWidget = ParentWidget(sceneObject());
    return RectIn(parentWidget ? parentWidget->ScreenRect() : UIScreen::RectInUnits());
}

UIRect UIWidget::RectIn(const UIRect& parent) const {
    // A stretched widget ignores its anchor, pivot, size and transform.
    if (stretch)
        return {parent.x + insets.x, parent.y + insets.y, parent.width - insets.x - insets.z,
                parent.height - insets.y - insets.w};
    const Transform& t = transform();
    const Vec3 local = t.localPosition;
    const Vec3 scale = t.localScale;
    const Vec2 scaled{size.x * scale.x, size.y * scale.y};
    // A 100 x 100 widget with default anchor and pivot in a 1280 x 720 parent lands at 640 - 50 =
    // 590, 360 - 50 = 310. Scaling happens around the pivot, since the pivot offset uses the
    // scaled size.
    const Vec2 point = Vec2(parent.x, parent.y) + anchor * Vec2(parent.width, parent.height) +
                       Vec2(local.x, local.y) - pivot * scaled;
    return {point.x, point.y, scaled.x, scaled.y};
}

float UIWidget::FinalAlpha() const {
    float a = color.a;
    for (const UIWidget* w = ParentWidget(sceneObject()); w; w = ParentWidget(w->sceneObject()))
        a *= w->color.a;
    return a;
}

bool UIWidget::IsVisible() const {
    return sceneObject().activeInHierarchy() && enabled && FinalAlpha() > 0;
}

UIPanel* UIWidget::Panel() const {
    // Starts at the widget's own object, so a panel finds itself.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* p = t->sceneObject().GetComponent<UIPanel>()) return p;
    return nullptr;
}

void UIWidget::Describe(TypeBuilder<UIWidget>& t) {
    t.Field("anchor", &UIWidget::anchor);
    t.Field("pivot", &UIWidget::pivot);
    t.Field("size", &UIWidget::size);
    t.Field("stretch", &UIWidget::stretch);
    t.Field("insets", &UIWidget::insets);
    t.Field("depth", &UIWidget::depth);
    t.Field("color", &UIWidget::color);
    t.Field("raycastTarget", &UIWidget::raycastTarget);
}

void UIPanel::SetVisible(bool visible) { sceneObject().SetActive(visible); }

void UIPanel::Describe(TypeBuilder<UIPanel>& t) {
    t.Inherit<UIWidget>();
    t.Field("clip", &UIPanel::clip);
}

}  // namespace engine
