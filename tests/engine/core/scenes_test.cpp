/*
 * Drives scene loading, template copying and the content checker against small fixture directories
 * instead of the game's own content. The content directory and the template cache are shared by
 * the whole process, so the fixture class swaps them before each test and puts them back after it.
 * Scenes are loaded at once with LoadNow, or requested with Load or LoadInBackground and then
 * switched by running frames. Probe components found by path show what was built.
 */
#include "engine/core/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using engine::SceneObject;
using engine::World;
using test::Probe;

namespace {

// Points the content directory at a fixture for one test.
class FixtureContent : public ::testing::Test {
protected:
    // The old directory must be read before it is replaced. Clearing the cache keeps a template
    // loaded from another directory from answering for a fixture of the same name, and the call
    // log starts empty.
    void SetUp() override {
        saved_ = engine::ContentDir();
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/content");
        engine::Template::ClearCache();
        test::Calls().clear();
    }
    void TearDown() override {
        // Later tests in the same process would otherwise read fixture content, or get fixture
        // templates from the cache.
        engine::SetContentDir(saved_);
        engine::Template::ClearCache();
    }
    std::string saved_;
};

// Gives null when the path finds nothing, so a test can assert on the result instead of reading
// through an empty handle.
Probe* ProbeOn(World& w, const char* path) {
    auto o = w.Find(path);
    return o ? o->GetComponent<Probe>() : nullptr;
}

}  // namespace

TEST_F(FixtureContent, a_scene_file_builds_objects_with_fields_references_and_template_copies) {
    World world;
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    EXPECT_EQ(world.ActiveSceneName(), "First");
    Probe* holder = ProbeOn(world, "Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->label, "holder");
    EXPECT_EQ(holder->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(holder->target.Get(), world.Find("Other/Leaf").Get());
    EXPECT_EQ(holder->target->tag, "Enemy");
    EXPECT_EQ(holder->target->layer, 5);
    EXPECT_FLOAT_EQ(holder->transform().position().y, 2);

    Probe* left = ProbeOn(world, "PairCopy/Left");
    Probe* right = ProbeOn(world, "PairCopy/Right");
    ASSERT_TRUE(left && right);
    // Inside the copy, Left refers to its sibling and Right to the copy's root, so references work
    // both across and up the tree.
    EXPECT_EQ(left->target.Get(), &right->sceneObject());
    EXPECT_EQ(right->target.Get(), world.Find("PairCopy").Get());
    EXPECT_EQ(right->label, "overridden");
}

TEST_F(FixtureContent, instantiate_copies_a_template_and_its_references_point_inside_the_copy) {
    World world;
    engine::Template pair = engine::Template::Load("pair");
    ASSERT_TRUE(pair);
    SceneObject* a = world.Instantiate(pair, {5, 0, 0}, engine::kIdentityQuat);
    // A second copy is needed to tell the cases apart: if references were shared, this copy's Left
    // would point at the first copy's Right.
    SceneObject* b = world.Instantiate(pair);
    auto leftOf = [](SceneObject* o) {
        return o->transform().Find("Left")->sceneObject().GetComponent<Probe>();
    };
    EXPECT_EQ(leftOf(a)->target.Get(), &a->transform().Find("Right")->sceneObject());
    EXPECT_EQ(leftOf(b)->target.Get(), &b->transform().Find("Right")->sceneObject());
    EXPECT_FLOAT_EQ(a->transform().position().x, 5);
}

TEST_F(FixtureContent, loading_a_scene_keeps_kept_objects_and_destroys_the_rest_at_frame_end) {
    World world;
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    world.Find("Keeper")->KeepAcrossScenes();
    // A handle, not a raw pointer: it can still be asked after the object is destroyed, when it
    // turns false.
    engine::Handle<SceneObject> holder = world.Find("Holder");
    EXPECT_TRUE(engine::Scenes::Load("Second"));
    EXPECT_TRUE(holder);  // not yet: the switch happens at the end of the frame
    world.Frame(1 / 60.f);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(world.Find("Keeper"));
    EXPECT_TRUE(world.Find("Fresh"));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Second");
}

TEST_F(FixtureContent, an_unknown_scene_name_is_logged_and_the_scene_stays) {
    World world;
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    // Emptied first, so that the match below can only come from the refused load.
    engine::DebugLog::Clear();
    EXPECT_FALSE(engine::Scenes::Load("NoSuchScene"));
    world.Frame(1 / 60.f);
    EXPECT_EQ(world.ActiveSceneName(), "First");
    EXPECT_TRUE(world.Find("Holder"));
    EXPECT_TRUE(engine::DebugLog::Contains("NoSuchScene"));
}

TEST_F(FixtureContent,
       a_background_load_is_parsed_in_the_frame_that_asked_and_switches_when_allowed) {
    World world;
    auto op = engine::Scenes::LoadInBackground("Second");
    op->allowSceneActivation = false;
    // However busy the machine, a repeatable world has the scene parsed by the frame's end.
    world.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // One more frame with activation still withheld shows that a finished parse alone does not
    // switch the scene.
    world.Frame(1 / 60.f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(world.Find("Fresh"));
    op->allowSceneActivation = true;
    world.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(world.Find("Fresh"));

    // Allowed from the start, it switches in the frame that asked.
    auto back = engine::Scenes::LoadInBackground("First");
    world.Frame(1 / 60.f);
    EXPECT_TRUE(back->isDone());
    EXPECT_EQ(world.ActiveSceneName(), "First");
}

TEST_F(FixtureContent, a_real_time_world_switches_whenever_the_background_parse_is_done) {
    World world;
    // In this pacing the number of frames a parse takes is not fixed, so the test polls. With 2000
    // rounds of at least 1 ms it waits two seconds or more before failing, and stops as soon as
    // the load is done.
    world.SetPacing(engine::WorldPacing::RealTime);
    auto op = engine::Scenes::LoadInBackground("Second");
    for (int i = 0; i < 2000 && !op->isDone(); ++i) {
        world.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(world.Find("Fresh"));
}

TEST_F(FixtureContent, the_content_checker_passes_good_content_and_names_every_fault_in_bad) {
    engine::ContentReport good = engine::CheckContent();
    EXPECT_EQ(good.filesChecked, 3);
    // The message reads front() of an empty list when the check passes, but gtest evaluates the
    // streamed part only on failure.
    EXPECT_TRUE(good.problems.empty()) << good.problems.front();

    engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/bad");
    engine::ContentReport bad = engine::CheckContent();
    // The text must occur in a problem that also begins with the broken scene's path, so a fault
    // reported against another file does not count.
    auto mentions = [&](const std::string& s) {
        for (const auto& p : bad.problems)
            if (p.find(s) != std::string::npos && p.find("scenes/Broken.json") == 0) return true;
        return false;
    };
    EXPECT_TRUE(mentions("broken reference @Missing/Thing"));
    EXPECT_TRUE(mentions("objects[1].components[0].label: expected a string"));
    EXPECT_TRUE(mentions("unknown field \"nosuchfield\""));
    EXPECT_TRUE(mentions("unknown component type \"NoSuchType\""));
    EXPECT_TRUE(mentions("numbers"));
    // Compared as a whole string, unlike the checks above, so the file, the place within it and
    // the reason must match exactly.
    EXPECT_NE(std::find(bad.problems.begin(), bad.problems.end(),
                        "scenes/SelfClick.json: objects[0].children[0].components[2].onClick[0]: "
                        "the button \"Menu/Back\" sends \"OnClick\" to its own object, where "
                        "its UIButton answers it itself (a click would call itself for ever); "
                        "binding refused"),
              bad.problems.end());
}
