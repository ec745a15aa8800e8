// Start-up of the programs against a bare Qt window of the same size ("bare" for
// PairlineBind, "bare_std" for PairlineStd), measured the
// same way for all three: the time from exec to the moment the X server maps the
// program's first top-level window, and to the moment its first complete paint
// has reached the window: the X server's damage events on the window (contents
// changed) have covered every pixel of it. Both are seen by a client that waits
// for the server's events (no polling, no sleep). At each of the two moments the
// CPU time and the resident memory of the process are read. The programs start
// alternately, in a rotating order, each from a copy in a folder of its own (the
// single-instance rule), on the simulator, with the UI language already stored so
// that no chooser comes first. Without a display the benchmark starts its own Xvfb,
// without a session bus its own bus daemon.
//
// Counters per program, medians over the rounds: "<name>_map_ms" and
// "<name>_paint_ms" (exec to map, exec to the first complete paint),
// "<name>_cpu_ms" and "<name>_rss_mb" (at the first complete paint),
// "<name>_map_cpu_ms" (at the map). For the programs, the same over the bare
// window's: "<name>_map_ratio", "<name>_paint_ratio", "<name>_cpu_ratio",
// "<name>_rss_ratio"; and "<name>_map_round_ratio" / "<name>_paint_round_ratio":
// the median of the ratios within each round, where both started moments apart,
// so that the machine's slower and faster spells weigh on both sides alike.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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
#include <map>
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
    std::vector<std::string> args;
    // The bare window of the same size that this program is compared with (its
    // own index for a bare window).
    std::size_t bare;
    fs::path copy;
    std::vector<double> mapMs, paintMs, mapCpuMs, cpuMs, rssMb;
    std::vector<std::pair<int, int>> sizes;
};

struct Cost {
    double cpuMs = 0, rssMb = 0;
};

struct Sample {
    std::pair<int, int> size; // of the painted window
    double mapMs = 0, paintMs = 0;
    Cost atMap, atPaint;
};

// A server of our own for the benchmark's life, started only when the
// environment variable that names one is unset or empty: the server writes the
// line that names it to a pipe whose descriptor its arguments give ({fd} in an
// argument), and name(line) becomes the variable's value.
class OwnServer {
public:
    OwnServer(const char* variable, std::vector<std::string> args, std::string (*name)(const std::string&))
    {
        if (const char* value = std::getenv(variable); value && *value)
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::vector<const char*> argv;
        for (std::string& a : args) {
            if (const auto at = a.find("{fd}"); at != std::string::npos)
                a.replace(at, 4, std::to_string(fds[1]));
            argv.push_back(a.c_str());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
            pid_ = -1;
            close(fds[0]);
            close(fds[1]);
            return;
        }
        close(fds[1]);
        std::string line;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(fds[0]);
        if (!line.empty())
            setenv(variable, name(line).c_str(), 1);
    }
    ~OwnServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

private:
    pid_t pid_ = -1;
};

// An Xvfb of our own when the environment has no display.
OwnServer ownDisplay()
{
    return OwnServer("DISPLAY", {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                     [](const std::string& number) { return ":" + number; });
}

// A session bus of our own when the environment has none, as a station's
// desktop session has one: without it the programs and the bare window would
// each time search for a bus by starting a helper process that is not there.
OwnServer ownSessionBus()
{
    return OwnServer("DBUS_SESSION_BUS_ADDRESS", {"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
                     [](const std::string& address) { return address; });
}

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
Cost processCost(pid_t pid)
{
    Cost s;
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

// Damage events of the X server: the base of their event codes, or -1 without the
// extension.
int damageEventBase(Display* dpy)
{
    int eventBase = 0, errorBase = 0;
    return XDamageQueryExtension(dpy, &eventBase, &errorBase) ? eventBase : -1;
}

// A window created by another client may be gone before its damage object is made.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Starts the program; waits for the map event of a window it owns, then for the
// damage events that together cover that whole window.
std::optional<Sample> startOnce(Display* dpy, int damageBase, const Program& p, const fs::path& folder)
{
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);
    const std::string exe = p.copy.string();
    std::vector<const char*> argv{exe.c_str()};
    for (const std::string& a : p.args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    pid_t pid = -1;
    const auto start = Clock::now();
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return std::nullopt;

    // Every new top-level window gets a damage object at its creation, before it
    // can be drawn, so no paint of the program's window goes unseen.
    std::map<Window, Damage> damages;
    Window target = 0;
    Region painted = XCreateRegion();
    Sample s;
    bool complete = false;
    const auto since = [&start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    const auto deadline = start + std::chrono::seconds(20);
    while (!complete && Clock::now() < deadline) {
        if (!XPending(dpy)) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 100);
            if (!XPending(dpy))
                continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == CreateNotify) {
            if (e.xcreatewindow.parent == DefaultRootWindow(dpy) && !damages.count(e.xcreatewindow.window))
                damages[e.xcreatewindow.window] = XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (e.type == MapNotify && !target) {
            const double mapped = since();
            if (windowPid(dpy, e.xmap.window) != pid)
                continue;
            target = e.xmap.window;
            s.mapMs = mapped;
            s.atMap = processCost(pid);
        } else if (damageBase >= 0 && e.type == damageBase + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (!target || d.drawable != target)
                continue;
            XRectangle area = d.area;
            XUnionRectWithRegion(&area, painted, painted);
            s.size = {d.geometry.width, d.geometry.height};
            if (XRectInRegion(painted, 0, 0, d.geometry.width, d.geometry.height) == RectangleIn) {
                s.paintMs = since();
                s.atPaint = processCost(pid);
                complete = true;
            }
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XDestroyRegion(painted);
    XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
    // The program's windows are gone with it, and their damage objects with them.
    XSync(dpy, True);
    if (!complete)
        return std::nullopt;
    return s;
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
    const OwnServer display = ownDisplay();
    const OwnServer sessionBus = ownSessionBus();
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

    // Each program against a bare window of its own window's size (the bind
    // build's locked 880 x 200, the standard build's 900 x 520).
    std::vector<Program> programs(4);
    programs[0] = {"bare", PAIRLINE_BARE_WINDOW, {"880", "200"}, 0};
    programs[1] = {"bare_std", PAIRLINE_BARE_WINDOW, {"900", "520"}, 1};
    programs[2] = {"bind", PAIRLINE_BIND_PROGRAM, {}, 0};
    programs[3] = {"std", PAIRLINE_STD_PROGRAM, {}, 1};
    for (Program& p : programs) {
        fs::create_directories(root / p.name);
        p.copy = root / p.name / p.source.filename();
        fs::copy_file(p.source, p.copy, fs::copy_options::overwrite_existing);
    }

    const int damageBase = damageEventBase(dpy);
    if (damageBase < 0) {
        state.SkipWithError("the X server has no damage extension");
        XCloseDisplay(dpy);
        return;
    }
    XSetErrorHandler(ignoreXErrors);

    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            for (std::size_t i = 0; i < programs.size(); ++i) {
                Program& p = programs[(i + static_cast<std::size_t>(r)) % programs.size()];
                const auto s = startOnce(dpy, damageBase, p, root / p.name);
                if (!s) {
                    state.SkipWithError(("no complete paint of a window of " + p.name).c_str());
                    break;
                }
                const Program& bare = programs[p.bare];
                if (&bare != &p && !bare.sizes.empty() && bare.sizes.back() != s->size) {
                    state.SkipWithError((p.name + "'s window is not the size of its bare window").c_str());
                    break;
                }
                p.sizes.push_back(s->size);
                p.mapMs.push_back(s->mapMs);
                p.paintMs.push_back(s->paintMs);
                p.mapCpuMs.push_back(s->atMap.cpuMs);
                p.cpuMs.push_back(s->atPaint.cpuMs);
                p.rssMb.push_back(s->atPaint.rssMb);
            }
        }
    }
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    // The median of the ratios of the same round.
    const auto roundRatio = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> paired;
        for (std::size_t r = 0; r < a.size() && r < b.size(); ++r)
            if (b[r] > 0)
                paired.push_back(a[r] / b[r]);
        return median(paired);
    };
    for (const Program& p : programs) {
        state.counters[p.name + "_map_ms"] = median(p.mapMs);
        state.counters[p.name + "_paint_ms"] = median(p.paintMs);
        state.counters[p.name + "_map_cpu_ms"] = median(p.mapCpuMs);
        state.counters[p.name + "_cpu_ms"] = median(p.cpuMs);
        state.counters[p.name + "_rss_mb"] = median(p.rssMb);
        const Program& bare = programs[p.bare];
        if (&p == &bare)
            continue;
        state.counters[p.name + "_map_ratio"] = ratio(median(p.mapMs), median(bare.mapMs));
        state.counters[p.name + "_paint_ratio"] = ratio(median(p.paintMs), median(bare.paintMs));
        state.counters[p.name + "_cpu_ratio"] = ratio(median(p.cpuMs), median(bare.cpuMs));
        state.counters[p.name + "_rss_ratio"] = ratio(median(p.rssMb), median(bare.rssMb));
        state.counters[p.name + "_map_round_ratio"] = roundRatio(p.mapMs, bare.mapMs);
        state.counters[p.name + "_paint_round_ratio"] = roundRatio(p.paintMs, bare.paintMs);
    }
    XCloseDisplay(dpy);
    std::error_code ec;
    fs::remove_all(root, ec);
}

BENCHMARK(BM_StartUp)->Arg(40)->ArgName("rounds")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
