// Start-up time: from starting a program to its window being mapped on the
// X display, for the tool and for a minimal Qt window program, side by side
// in one run. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// Starts the program and returns the seconds until a top-level window of
// the tool's size is mapped; the program is then ended.
// One connection for the whole run: an X server without other clients may
// reset itself whenever its last client leaves.
xcb_connection_t* display()
{
    static xcb_connection_t* x = [] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            throw std::runtime_error("no X display: run under xvfb-run");
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        return c;
    }();
    return x;
}

double secondsToWindow(const char* program, const char* argument)
{
    xcb_connection_t* x = display();

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("cannot start the program");

    double seconds = -1;
    while (seconds < 0) {
        xcb_generic_event_t* event = xcb_wait_for_event(x);
        if (!event)
            break;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            xcb_get_geometry_reply_t* geometry =
                xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
            if (geometry && geometry->width == 692 && geometry->height == 272)
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            free(geometry);
        }
        free(event);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (seconds < 0)
        throw std::runtime_error("the window never appeared");
    return seconds;
}

void startup(benchmark::State& state, const char* program, const char* argument)
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    secondsToWindow(program, argument); // warm the file cache
    for (auto _ : state)
        state.SetIterationTime(secondsToWindow(program, argument));
}

BENCHMARK_CAPTURE(startup, minimal_window, MINIMALWINDOW_PATH, nullptr)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, minimal_window_with_text, MINIMALWINDOW_PATH, "--label")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, interiortest, INTERIORTEST_PATH, nullptr)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
