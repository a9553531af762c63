/*
 * Checks the geometry that widgets produce, from the bare radial fill polygon up to the finished
 * draw list. The widget tests fill a UiWorld, call BuildDrawList and read the list by position: a
 * plain quad has four vertices, so indices 0, 4 and 8 are the first corners of successive quads. A
 * value that a component passes on to its sprite needs a Frame before the list is built, while
 * fields set on the sprite itself show up at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/SpriteGeometry.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "support/UiWorld.h"

using engine::UIDrawList;
using engine::UIRect;
using engine::Vec2;

namespace {

// Shoelace formula: the cross products of neighbouring corners sum to twice the signed area, and
// the modulo joins the last corner to the first. The absolute value makes the winding direction
// irrelevant, and an empty polygon gives 0.
float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

// The area the list's triangles cover (they never overlap within one widget).
float TriangleArea(const UIDrawList& list) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vec2 p = list.vertices[list.indices[i]].position;
        const Vec2 q = list.vertices[list.indices[i + 1]].position;
        const Vec2 r = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value is taken per triangle, so
        // triangles of opposite winding add up and do not cancel.
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

}  // namespace

TEST(RadialFill, covers_the_filled_share_of_the_rectangle_clockwise_from_twelve) {
    // The hand sweeps angle, not area: the shares agree where the hand meets a corner or
    // the middle of an edge.
    const UIRect square{0, 0, 100, 100}, wide{10, 20, 200, 50};
    // At 0.125 the hand is at 45 degrees and meets the square's top-right corner, leaving a
    // triangle of 50 * 50 / 2 = 1250, an eighth of 10000.
    for (float fill : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f})
        EXPECT_NEAR(PolygonArea(engine::RadialFillPolygon(square, fill, false)), fill * 10000, 1)
            << fill;
    // The area is 10000 here too, but the eighths are left out: at 45 degrees the hand meets the
    // top edge 25 from the middle and cuts off only 25 * 25 / 2 = 312.5, not 1250.
    for (float fill : {0.25f, 0.5f, 0.75f})
        EXPECT_NEAR(PolygonArea(engine::RadialFillPolygon(wide, fill, false)), fill * 10000, 1)
            << fill;
    // Clockwise from twelve: a quarter fills the top-right quadrant; inverted, the top-left.
    auto centroidX = [](const std::vector<Vec2>& p) {
        // A mean of the corners, not the true centroid, is enough to tell left from right: the
        // right quadrant's x values 50, 50, 100 and 100 give 75.
        float x = 0;
        for (Vec2 v : p) x += v.x;
        return x / p.size();
    };
    EXPECT_GT(centroidX(engine::RadialFillPolygon(square, 0.25f, false)), 50);
    EXPECT_LT(centroidX(engine::RadialFillPolygon(square, 0.25f, true)), 50);
    EXPECT_TRUE(engine::RadialFillPolygon(square, 0, false).empty());
    EXPECT_TRUE(engine::RadialFillPolygon(square, -3, false).empty());
}

TEST(RadialFill, a_cooldown_sprite_draws_its_fill_and_clamps_it) {
    test::UiWorld ui;
    auto* circle = ui.Add<engine::UISprite>("Cooldown", 100, 100, 128, 128);
    circle->spriteName = "Circle";
    circle->spriteType = engine::SpriteType::Filled;
    circle->fillDirection = engine::FillDirection::Radial360;
    // Each pair is a fill amount and the share that should be drawn. Only the first entry names
    // the pair type; the others convert to it.
    for (auto [fill, share] :
         {std::pair{0.25f, 0.25f}, {0.5f, 0.5f}, {1.7f, 1.0f}, {-1.0f, 0.0f}}) {
        circle->fillAmount = fill;
        EXPECT_NEAR(TriangleArea(ui.ui->BuildDrawList()), share * 128 * 128, 128 * 128 * 0.002f)
            << fill;
    }
}

TEST(SpriteDraw, fills_and_slices_take_their_part_of_the_frame) {
    test::UiWorld ui;
    auto* bar = ui.Add<engine::UISprite>("Hp", 0, 0, 200, 20);
    bar->spriteName = "Bar_Fill";
    auto* hp = bar->sceneObject().AddComponent<engine::UIProgressBar>();
    hp->foreground = bar;
    hp->value = 0.25f;
    ui.Frame();
    const UIDrawList& list = ui.ui->BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices[1].position.x, 50);  // a quarter of 200 from the left
    const engine::AtlasFrame* f = engine::UIAtlas::Default().Find("Bar_Fill");
    const float atlasWidth = static_cast<float>(engine::UIAtlas::Default().image(*f)->width());
    // The texture coordinate stops at a quarter of the frame as well, so the picture is cut off
    // and not squeezed into the shorter quad.
    EXPECT_NEAR(list.vertices[1].uv.x, (f->x + f->width * 0.25f) / atlasWidth, 1e-5f);

    // This is NaN, which is neither below 0 nor above 1, so a clamp that only replaces values
    // outside those limits would let it through to the vertices.
    hp->value = 0.0f / 0.0f;  // a bar over an empty maximum
    ui.Frame();
    EXPECT_TRUE(ui.ui->BuildDrawList().vertices.empty());

    bar->sceneObject().GetComponent<engine::UIProgressBar>()->enabled = false;
    bar->spriteType = engine::SpriteType::Sliced;
    bar->spriteName = "Panel";  // 22-pixel corners
    bar->size = {300, 100};
    const UIDrawList& sliced = ui.ui->BuildDrawList();
    ASSERT_EQ(sliced.vertices.size(), 36u);               // nine quads
    EXPECT_FLOAT_EQ(sliced.vertices[1].position.x, 22);   // the top-left corner keeps its size
    // Vertex 5 is the second corner of the second quad, the top middle piece, whose right edge
    // lies at 300 - 22 = 278.
    EXPECT_FLOAT_EQ(sliced.vertices[5].position.x, 278);  // the middle stretches
}

TEST(UIDraw, widgets_draw_back_to_front_clipped_and_faded_by_their_parents) {
    test::UiWorld ui;
    auto* hud = ui.Add<engine::UIPanel>("Hud", 0, 0, 1280, 720);
    hud->stretch = true;
    auto* pause = ui.Add<engine::UIPanel>("Pause", 0, 0, 1280, 720);
    pause->stretch = true;
    pause->depth = 2;
    pause->SetAlpha(0.5f);
    auto* dialog = ui.Add<engine::UISprite>("Dialog", 10, 10, 100, 100, &pause->transform());
    dialog->spriteName = "White";
    auto* top = ui.Add<engine::UISprite>("Top", 0, 0, 50, 50, &hud->transform());
    top->spriteName = "White";
    top->depth = 50;  // high, but its panel is below the pause panel
    auto* list = ui.Add<engine::UIPanel>("List", 500, 500, 100, 100, &hud->transform());
    // Without stretch the list keeps its own 100 by 100 rectangle, which the clip is checked
    // against below. The row is 300 tall and so reaches past it.
    list->stretch = false;
    list->clip = true;
    auto* row = ui.Add<engine::UISprite>("Row", 0, 0, 100, 300, &list->transform());
    row->spriteName = "White";
    auto* hidden = ui.Add<engine::UISprite>("Hidden", 0, 0, 10, 10);
    hidden->spriteName = "White";
    hidden->sceneObject().SetActive(false);

    const UIDrawList& l = ui.ui->BuildDrawList();
    ASSERT_EQ(l.vertices.size(), 12u);                  // top, row, dialog; not the hidden one
    EXPECT_EQ(l.vertices[0].position, Vec2(0, 0));      // "top", the HUD's own widget...
    EXPECT_EQ(l.vertices[4].position, Vec2(500, 500));  // then the HUD's list panel's row...
    EXPECT_EQ(l.vertices[8].position, Vec2(10, 10));    // then the pause panel's dialog
    EXPECT_FLOAT_EQ(l.vertices[8].color.a, 0.5f);
    ASSERT_GE(l.batches.size(), 2u);
    bool clipped = false;
    for (const auto& b : l.batches)
        if (b.clip == UIRect{500, 500, 100, 100}) clipped = true;
    EXPECT_TRUE(clipped);
}

TEST(UIDraw, layout_scales_the_reference_screen_into_the_window_and_keeps_edges) {
    test::UiWorld ui;
    // Against 1280 by 720 the window is 2 times as wide and 1.5 times as high, and the smaller
    // factor is the scale.
    engine::Screen::SetSize(2560, 1080);  // wider than 16:9, 1.5 pixels per unit
    auto* corner = ui.Add<engine::UISprite>("Corner", 0, 0, 100, 40);
    corner->spriteName = "White";
    corner->anchor = {1, 1};
    corner->pivot = {1, 1};
    const UIDrawList& l = ui.ui->BuildDrawList();
    ASSERT_EQ(l.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(l.vertices[2].position.x, 2560);  // bottom-right corner at the window's
    EXPECT_FLOAT_EQ(l.vertices[2].position.y, 1080);
    EXPECT_FLOAT_EQ(l.vertices[0].position.x, 2560 - 150);
    engine::Screen::SetSize(1280, 720);
}

TEST(UITextureTest, shows_given_pixels_and_refuses_data_that_does_not_fit) {
    test::UiWorld ui;
    auto* picture = ui.Add<engine::UITexture>("Promo", 0, 0, 64, 32);
    EXPECT_TRUE(ui.ui->BuildDrawList().vertices.empty());  // nothing given yet
    // Two by two pixels at four bytes each need 16 bytes, so 15 is one short.
    EXPECT_FALSE(picture->SetPixels(2, 2, std::vector<std::uint8_t>(15)));
    EXPECT_FALSE(picture->SetEncoded("not a picture"));
    ASSERT_TRUE(picture->SetPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    const UIDrawList& l = ui.ui->BuildDrawList();
    ASSERT_EQ(l.batches.size(), 1u);
    EXPECT_EQ(l.batches[0].texture->width(), 2);
    // Byte 2 is the third channel of the first pixel, 0 as given; with the first and third
    // channels swapped it would be 255.
    EXPECT_EQ(l.batches[0].texture->pixels()[2], 0);
}

TEST(UIDraw, a_panel_inside_another_draws_with_its_outer_panel) {
    test::UiWorld ui;
    auto* hud = ui.Add<engine::UIPanel>("Hud", 0, 0, 1280, 720);
    hud->depth = 1;
    auto* hudIcon = ui.Add<engine::UISprite>("Icon", 0, 0, 10, 10, &hud->transform());
    hudIcon->spriteName = "White";
    hudIcon->depth = 99;
    auto* pause = ui.Add<engine::UIPanel>("Pause", 0, 0, 1280, 720);
    pause->depth = 2;
    auto* list = ui.Add<engine::UIPanel>("List", 0, 0, 1280, 720, &pause->transform());
    list->depth = 0;  // below the HUD on its own, but it is part of the pause panel
    auto* row = ui.Add<engine::UISprite>("Row", 20, 20, 10, 10, &list->transform());
    row->spriteName = "White";
    auto* background = ui.Add<engine::UISprite>("Background", 40, 40, 10, 10, &pause->transform());
    background->spriteName = "White";
    // Depth 5 is above the list panel's 0, yet the background is drawn before the row: a panel's
    // own widgets come before the panels inside it.
    background->depth = 5;
    const UIDrawList& l = ui.ui->BuildDrawList();
    ASSERT_EQ(l.vertices.size(), 12u);
    EXPECT_EQ(l.vertices[0].position, Vec2(0, 0));    // the HUD
    EXPECT_EQ(l.vertices[4].position, Vec2(40, 40));  // the pause panel's own widgets
    EXPECT_EQ(l.vertices[8].position, Vec2(20, 20));  // then the panel inside it
}
