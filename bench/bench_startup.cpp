// Start-up time: from starting a program to its window being mapped on the
// X display, for the tool and for a minimal Qt window program, side by side
// in one run. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts the program and returns the seconds until a top-level window of
// the tool's size is mapped; the program is then ended.
double secondsToWindow(const char* program)
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        throw std::runtime_error("no X display");
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program), nullptr};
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
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                              .count();
            free(geometry);
        }
        free(event);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    if (seconds < 0)
        throw std::runtime_error("the window never appeared");
    return seconds;
}

void startup(benchmark::State& state, const char* program)
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    secondsToWindow(program); // warm the file cache
    for (auto _ : state)
        state.SetIterationTime(secondsToWindow(program));
}

BENCHMARK_CAPTURE(startup, minimal_window, MINIMALWINDOW_PATH)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, interiortest, INTERIORTEST_PATH)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
