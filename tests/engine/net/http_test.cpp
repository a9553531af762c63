// The HTTP client against a loopback server: replies, status codes, the size cap (chunked
// replies too), refused addresses and redirects, timeouts, and a routine that awaits a reply.
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/core/OutsideWork.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/LoopbackServer.h"

namespace {

using engine::Http;
using engine::HttpStatus;

// Returning the same request lets a caller wrap the call and read the result in one line. A wait
// that runs out is recorded with EXPECT, so the test goes on and its own checks still run.
std::shared_ptr<engine::HttpRequest> Finish(std::shared_ptr<engine::HttpRequest> r) {
    EXPECT_TRUE(test::FrameUntil([] {}, [&r] { return r->done(); }));
    return r;
}

TEST(Http, delivers_the_body_and_the_status_code) {
    test::LoopbackServer s;
    s.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi there", "text/plain");
    });
    s.server.Put("/store", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("got " + req.body, "text/plain");
    });
    auto ok = Finish(Http::Get(s.Url("/hello")));
    EXPECT_EQ(ok->result().status, HttpStatus::Ok);
    EXPECT_EQ(ok->result().code, 200);
    EXPECT_EQ(ok->result().body, "hi there");
    EXPECT_TRUE(ok->result().Succeeded());

    // The status tells whether an exchange took place and the code what the server answered: a 404
    // is Ok as a status, yet Succeeded() is false.
    auto missing = Finish(Http::Get(s.Url("/nothing")));
    EXPECT_EQ(missing->result().status, HttpStatus::Ok);
    EXPECT_EQ(missing->result().code, 404);
    EXPECT_FALSE(missing->result().Succeeded());

    // The path is registered for PUT alone and the handler echoes the body, so "got abc" shows
    // that both the method and the body arrived.
    engine::HttpOptions put;
    put.method = "PUT";
    put.body = "abc";
    auto stored = Finish(Http::Send(s.Url("/store"), put));
    EXPECT_EQ(stored->result().body, "got abc");
}

TEST(Http, a_reply_past_the_size_cap_is_cut_off_chunked_or_not) {
    test::LoopbackServer s;
    s.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    s.server.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called again with the offset reached so far, giving up to 20 parts of
        // 1000 bytes. No total length is announced, so the cap has to be noticed while bytes
        // arrive: the fifth part takes the count to 5000, past 4096.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 20000) {
                sink.done();
                return true;
            }
            const std::string part(1000, 'y');
            return sink.write(part.data(), part.size());
        });
    });
    for (const char* path : {"/big", "/chunked"}) {
        engine::HttpOptions o;
        o.maxBytes = 4096;
        auto r = Finish(Http::Send(s.Url(path), o));
        EXPECT_EQ(r->result().status, HttpStatus::TooLarge) << path;
        // Nothing of a reply that is too large is handed over, not even the part that fitted under
        // the cap.
        EXPECT_TRUE(r->result().body.empty()) << path;
    }
}

TEST(Http, only_http_and_https_are_fetched_redirects_included) {
    // The browser's rule (App::OpenURL) is the same test: engine::IsWebAddress.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "https:///path",
                            "http://?q", "http://host/a b", "gopher://x"}) {
        EXPECT_FALSE(Http::IsFetchable(url)) << url;
        auto r = Finish(Http::Get(url));
        EXPECT_EQ(r->result().status, HttpStatus::Refused) << url;
    }
    // The scheme is matched without regard to case.
    EXPECT_TRUE(Http::IsFetchable("HTTPS://example.org/x?y=1"));

    test::LoopbackServer s;
    s.server.Get("/away", [](const httplib::Request&, httplib::Response& res) {
        // The address first asked for is a good one, so only a check on the redirect's target can
        // stop this fetch.
        res.set_redirect("file:///etc/passwd");
    });
    s.server.Get("/hop", [&s](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(s.Url("/end"));
    });
    s.server.Get("/end", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("end", "text/plain");
    });
    auto away = Finish(Http::Get(s.Url("/away")));
    EXPECT_NE(away->result().status, HttpStatus::Ok);
    EXPECT_TRUE(away->result().body.empty());
    // The counterpart to the case above: redirects are followed when they lead to an http address,
    // so it is the file target that ends the other one.
    auto hop = Finish(Http::Get(s.Url("/hop")));
    EXPECT_EQ(hop->result().body, "end");
}

TEST(Http, a_slow_server_or_a_closed_port_fails_within_the_timeouts) {
    test::LoopbackServer s;
    s.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content("late", "text/plain");
    });
    engine::HttpOptions o;
    // The handler sleeps 600 ms, four times this limit, so the client gives up well before the
    // reply is written.
    o.totalTimeoutMs = 150;
    auto slow = Finish(Http::Send(s.Url("/slow"), o));
    EXPECT_EQ(slow->result().status, HttpStatus::Failed);
    EXPECT_FALSE(slow->result().error.empty());

    // The URL is copied out of the block, whose end destroys the server before the request is
    // made.
    std::string closed;
    {
        test::LoopbackServer gone;
        closed = gone.Url("/x");
    }
    auto refused = Finish(Http::Get(closed));
    EXPECT_EQ(refused->result().status, HttpStatus::Failed);
}

// A component whose routine fetches a text and keeps it.
class Fetcher : public engine::Component {
public:
    std::string url, got;
    bool finished = false;
    std::thread::id resumedOn;  // the thread the routine went on after the reply
    // The request is a local of the coroutine, so it lives across the wait and its result can be
    // read afterwards. The finished flag is set last: whoever sees it true finds the text and the
    // thread id already stored.
    engine::Routine Fetch() {
        std::shared_ptr<engine::HttpRequest> request = Http::Get(url);
        engine::Until arrived = Http::Wait(request);
        co_await arrived;
        resumedOn = std::this_thread::get_id();
        got = request->result().body;
        finished = true;
    }
};

TEST(Http, a_routine_awaits_the_reply_on_the_main_thread) {
    test::LoopbackServer s;
    s.server.Get("/t", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("awaited", "text/plain");
    });
    engine::World world;
    auto* f = world.CreateObject("F")->AddComponent<Fetcher>();
    f->url = s.Url("/t");
    f->StartRoutine(f->Fetch());
    EXPECT_FALSE(f->finished);
    EXPECT_TRUE(test::FrameUntil([&world] { world.Frame(1 / 60.f); }, [f] { return f->finished; }));
    EXPECT_EQ(f->got, "awaited");
    // A default thread id equals no running thread, so this also fails if the routine never went
    // on.
    EXPECT_EQ(f->resumedOn, std::this_thread::get_id());
}

TEST(Http, a_repeatable_world_runs_no_faster_than_the_wall_clock_while_a_reply_is_awaited) {
    test::LoopbackServer s;
    s.server.Get("/late", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    engine::World world;
    auto* f = world.CreateObject("F")->AddComponent<Fetcher>();
    f->url = s.Url("/late");
    // Taken before the routine starts, so the wall time covers the whole request and can serve as
    // an upper bound for world time.
    const auto start = std::chrono::steady_clock::now();
    f->StartRoutine(f->Fetch());
    // Frames back to back, as headless runs go: without the wait they would spend the 0.3 s
    // of the reply in thousands of frames, minutes of world time.
    for (int frame = 0; frame < 60 * 30 && !f->finished; ++frame) world.Frame(1 / 60.f);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(f->finished);
    EXPECT_EQ(f->got, "late");
    // World time must lie between the server's delay less one frame, about 0.283 s, and the wall
    // time plus two frames: a run of 0.31 s allows up to about 0.343 s. No starting value is
    // subtracted, so the check relies on the clock beginning at zero for this world.
    EXPECT_GE(engine::Time::unscaledTime, 0.3 - 1 / 60.0);
    EXPECT_LE(engine::Time::unscaledTime, wall + 2 / 60.0);
    EXPECT_EQ(engine::OutsideWork::Outstanding(), 0);
}

}  // namespace
