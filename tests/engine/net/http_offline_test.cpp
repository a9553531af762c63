// Offline mode (the program's --offline): nothing is sent, every request fails at once.
#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "support/LoopbackServer.h"

TEST(HttpOffline, every_request_fails_unsent_until_it_is_switched_off) {
    test::LoopbackServer s;
    int served = 0;
    s.server.Get("/x", [&served](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("x", "text/plain");
    });
    engine::Http::SetOffline(true);
    auto r = engine::Http::Get(s.Url("/x"));
    engine::Http::SetOffline(false);
    ASSERT_TRUE(r->done());  // at once, no frame needed
    EXPECT_EQ(r->result().status, engine::HttpStatus::Failed);
    EXPECT_NE(r->result().error.find("offline"), std::string::npos);
    auto online = engine::Http::Get(s.Url("/x"));
    ASSERT_TRUE(test::FrameUntil([] {}, [&] { return online->done(); }));
    EXPECT_TRUE(online->result().Succeeded());
    EXPECT_EQ(served, 1);
}
