// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time: from starting a program to its window being mapped on the
// X display, for each edition of the tool and for a bare Qt window of the
// same size with the same kinds of controls, captioned in the same script.
// The two are started in turn within every iteration (their order swapped
// each time), so that whatever else the machine does weighs on both; the
// counters give the medians and their ratio, and the ratio of the fastest
// starts. Needs a display: run it under xvfb-run.
//
// INTERIORTEST_BENCH_TOOL_DIR names a folder with another build of the two
// programs to measure instead of this one's (an earlier build, say).
// With INTERIORTEST_BENCH_WINE_DIR set to a Windows build folder, the
// Windows programs of that folder (interiortest.exe, interiortest-en.exe,
// bench/minimalwindow.exe) are measured under wine instead; keep a wineserver
// running (wineserver -p) so that its start is not counted.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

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

struct Program {
    std::vector<std::string> argv;
};

const char* wineDir()
{
    const char* dir = std::getenv("INTERIORTEST_BENCH_WINE_DIR");
    return dir && *dir ? dir : nullptr;
}

Program tool(const char* linuxPath, const char* windowsName)
{
    if (const char* dir = wineDir())
        return {{"/usr/bin/wine", std::string(dir) + "/" + windowsName}};
    // Another build of the tool (an earlier one, to compare with) against
    // this build's bare window.
    const char* other = std::getenv("INTERIORTEST_BENCH_TOOL_DIR");
    if (other && *other) {
        const std::string path(linuxPath);
        return {{std::string(other) + path.substr(path.rfind('/'))}};
    }
    return {{linuxPath}};
}

Program baseline(const char* script)
{
    if (const char* dir = wineDir())
        return {
            {"/usr/bin/wine", std::string(dir) + "/bench/minimalwindow.exe", "--controls", script}};
    return {{MINIMALWINDOW_PATH, "--controls", script}};
}

// A window of the tool's size, whether the X window is the client area
// alone (Qt on X) or also holds a frame drawn by the program (wine without
// a window manager).
bool toolSized(const xcb_get_geometry_reply_t& g)
{
    return g.width >= 692 && g.width <= 720 && g.height >= 272 && g.height <= 320;
}

// Starts the program and returns the seconds until its window is mapped;
// the program is then ended.
double secondsToWindow(const Program& program)
{
    xcb_connection_t* x = display();
    std::vector<char*> argv;
    for (const std::string& a : program.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    // A process group of its own, so that whatever the program starts
    // (wine's loader hands over to further processes) ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed)
        throw std::runtime_error("cannot start " + program.argv[0]);

    double seconds = -1;
    while (seconds < 0) {
        xcb_generic_event_t* event = xcb_wait_for_event(x);
        if (!event)
            break;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            xcb_get_geometry_reply_t* geometry =
                xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
            if (geometry && toolSized(*geometry))
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            free(geometry);
        }
        free(event);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (seconds < 0)
        throw std::runtime_error("the window never appeared");
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void startup(benchmark::State& state, const char* linuxPath, const char* windowsName,
             const char* script)
{
    setenv("QT_QPA_PLATFORM", wineDir() ? "windows" : "xcb", 1);
    const Program measured = tool(linuxPath, windowsName);
    const Program bare = baseline(script);
    // Warm the file cache.
    secondsToWindow(bare);
    secondsToWindow(measured);

    std::vector<double> tools, bares;
    bool toolFirst = false;
    for (auto _ : state) {
        toolFirst = !toolFirst;
        double t = 0, b = 0;
        if (toolFirst) {
            t = secondsToWindow(measured);
            b = secondsToWindow(bare);
        } else {
            b = secondsToWindow(bare);
            t = secondsToWindow(measured);
        }
        tools.push_back(t);
        bares.push_back(b);
        state.SetIterationTime(t);
    }
    const double toolMedian = median(tools);
    const double bareMedian = median(bares);
    state.counters["tool_ms"] = toolMedian * 1000;
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["ratio"] = toolMedian / bareMedian;
    // The fastest starts: on a machine busy with other work they show what
    // each program costs by itself better than the medians do.
    const double toolFastest = *std::min_element(tools.begin(), tools.end());
    const double bareFastest = *std::min_element(bares.begin(), bares.end());
    state.counters["ratio_fastest"] = toolFastest / bareFastest;
}

int iterations()
{
    const char* n = std::getenv("INTERIORTEST_BENCH_STARTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 21;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("startup/chinese_vs_bare_chinese", startup, INTERIORTEST_PATH,
                                 "interiortest.exe", "zh")
        ->UseManualTime()
        ->Iterations(iterations())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup/english_vs_bare_english", startup, INTERIORTEST_EN_PATH,
                                 "interiortest-en.exe", "en")
        ->UseManualTime()
        ->Iterations(iterations())
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
