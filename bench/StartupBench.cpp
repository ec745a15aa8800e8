// Start-up of the programs against a bare Qt window of the same size: the time from
// exec to the moment the X server maps the program's first top-level window, seen
// by a client that waits for the map event (no polling), and the CPU time and
// resident memory the process has used by then. The programs start alternately, in
// a rotating order, each from a copy in a folder of its own (the single-instance
// rule), on the simulator, with the UI language already stored so that no chooser
// comes first. Without a display the benchmark starts its own Xvfb.
//
// Counters per program: median "<name>_ms", "<name>_cpu_ms", "<name>_rss_mb"; and
// "<name>_ratio" / "<name>_cpu_ratio": its median over the bare window's;
// "<name>_round_ratio": the median of its time over the bare window's in each round.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    fs::path source;
    fs::path copy;
    std::vector<double> ms, cpuMs, rssMb;
};

struct Sample {
    double ms = 0, cpuMs = 0, rssMb = 0;
};

// An Xvfb of our own when the environment has no display.
class OwnDisplay {
public:
    OwnDisplay()
    {
        if (std::getenv("DISPLAY"))
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid_ = -1;
            close(fds[0]);
            close(fds[1]);
            return;
        }
        close(fds[1]);
        std::string number;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~OwnDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

std::optional<long> windowPid(Display* dpy, Window w)
{
    static const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
            Success ||
        !data)
        return std::nullopt;
    std::optional<long> pid;
    if (count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return pid;
}

// CPU time of all of a process's threads so far, in ms (the scheduler's own
// nanosecond count, not the 10 ms clock ticks), and its resident set in MB.
Sample processCost(pid_t pid)
{
    Sample s;
    const fs::path proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(proc / "task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns)
            s.cpuMs += ns / 1e6;
    }
    std::ifstream status(proc / "status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            s.rssMb = std::stod(line.substr(6)) / 1024.0;
    return s;
}

// Starts the program and waits for the map event of a window it owns.
std::optional<Sample> startOnce(Display* dpy, const Program& p, const fs::path& folder)
{
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);
    const std::string exe = p.copy.string();
    const char* argv[] = {exe.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    pid_t pid = -1;
    const auto start = Clock::now();
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return std::nullopt;

    std::optional<Sample> sample;
    const auto deadline = start + std::chrono::seconds(20);
    while (!sample && Clock::now() < deadline) {
        if (!XPending(dpy)) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 100);
            if (!XPending(dpy))
                continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type != MapNotify)
            continue;
        const auto mapped = Clock::now();
        if (windowPid(dpy, e.xmap.window) != pid)
            continue;
        Sample s = processCost(pid);
        s.ms = std::chrono::duration<double, std::milli>(mapped - start).count();
        sample = s;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
    return sample;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUp(benchmark::State& state)
{
    OwnDisplay display;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        state.SkipWithError("no X display");
        return;
    }
    char tmpl[] = "/tmp/pairline-startup-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        XCloseDisplay(dpy);
        return;
    }
    const fs::path root(tmpl);
    // The language as a user who chose it: no chooser before the main window.
    fs::create_directories(root / "config" / "VIRELON");
    std::ofstream(root / "config" / "VIRELON" / "RF_BIND.conf") << "[General]\nLngSection=LKENG\n";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("PAIRLINE_HID", "sim", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    std::vector<Program> programs{{"bare", PAIRLINE_BARE_WINDOW, {}, {}, {}, {}},
                                  {"bind", PAIRLINE_BIND_PROGRAM, {}, {}, {}, {}},
                                  {"std", PAIRLINE_STD_PROGRAM, {}, {}, {}, {}}};
    for (Program& p : programs) {
        fs::create_directories(root / p.name);
        p.copy = root / p.name / p.source.filename();
        fs::copy_file(p.source, p.copy, fs::copy_options::overwrite_existing);
    }

    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            for (std::size_t i = 0; i < programs.size(); ++i) {
                Program& p = programs[(i + static_cast<std::size_t>(r)) % programs.size()];
                const auto s = startOnce(dpy, p, root / p.name);
                if (!s) {
                    state.SkipWithError(("no window mapped by " + p.name).c_str());
                    break;
                }
                p.ms.push_back(s->ms);
                p.cpuMs.push_back(s->cpuMs);
                p.rssMb.push_back(s->rssMb);
            }
        }
    }
    const Program& bare = programs.front();
    for (const Program& p : programs) {
        state.counters[p.name + "_ms"] = median(p.ms);
        state.counters[p.name + "_cpu_ms"] = median(p.cpuMs);
        state.counters[p.name + "_rss_mb"] = median(p.rssMb);
        if (&p != &bare && median(bare.ms) > 0) {
            state.counters[p.name + "_ratio"] = median(p.ms) / median(bare.ms);
            state.counters[p.name + "_cpu_ratio"] =
                median(bare.cpuMs) > 0 ? median(p.cpuMs) / median(bare.cpuMs) : 0.0;
            // The same within each round, where both started moments apart: the
            // machine's slower and faster spells weigh on both sides alike.
            std::vector<double> paired;
            for (std::size_t r = 0; r < p.ms.size() && r < bare.ms.size(); ++r)
                if (bare.ms[r] > 0)
                    paired.push_back(p.ms[r] / bare.ms[r]);
            state.counters[p.name + "_round_ratio"] = median(paired);
        }
    }
    XCloseDisplay(dpy);
    std::error_code ec;
    fs::remove_all(root, ec);
}

BENCHMARK(BM_StartUp)->Arg(40)->ArgName("rounds")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
