#pragma once
// Work a world waits for that runs on the wall clock outside its frames (a download). A
// world paced for repeatable runs lets no world time pass faster than the wall clock while
// any of it is outstanding, so a download's timeout meets a screen's timer as in a window.
// Counted from any thread: the worker that starts the work may not be the main thread.
namespace engine {

class OutsideWork {
public:
    static void Begin();
    static void End();
    static int Outstanding();
};

}  // namespace engine
