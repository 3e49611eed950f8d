#include "tests/e2e/wine_session.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/report_text.h"

namespace vl::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int FirstDisplay = 90;
constexpr int LastDisplay = 139;
constexpr auto PollInterval = 50ms;  // every wait below is bounded by its own deadline

bool SocketAccepts(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The process id an X server writes into its display's lock file, or -1.
pid_t ReadLockPid(const std::string& lockPath) {
    std::istringstream content(ReadFile(lockPath));
    long pid = -1;
    content >> pid;
    return content ? pid_t(pid) : -1;
}

DriverReport ParseReport(const std::string& raw) {
    DriverReport report;
    report.raw = raw;
    std::istringstream lines(raw);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("--- ", 0) == 0) {
            report.blocks.push_back({line.substr(4), {}});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || report.blocks.empty()) continue;
        report.blocks.back().values[line.substr(0, equals)] = UnescapeLine(line.substr(equals + 1));
    }
    return report;
}

}  // namespace

std::vector<ReportBlock> DriverReport::Of(const std::string& command) const {
    std::vector<ReportBlock> found;
    for (const ReportBlock& block : blocks)
        if (block.command == command) found.push_back(block);
    return found;
}

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string WineSession::MissingTools() {
    std::string missing;
    for (const char* tool : {"wine", "wineserver", "Xvfb", "xdotool"})
        if (FindOnPath(tool).empty()) missing += std::string(missing.empty() ? "" : ", ") + tool;
    return missing.empty() ? "" : "not installed: " + missing;
}

WineSession::WineSession(std::string workDir, std::string driverExe, std::string prefixScript)
    : workDir_(std::move(workDir)),
      driverExe_(std::move(driverExe)),
      prefixScript_(std::move(prefixScript)) {}

WineSession::~WineSession() {
    if (wineStarted_)
        RunToEnd({FindOnPath("wineserver"), "-k"}, WineEnvironment(),
                 {"/dev/null", workDir_ + "/wineserver-k.log", workDir_ + "/wineserver-k.log"},
                 30s);
    if (xServer_) xServer_->Stop(5s);
}

Environment WineSession::WineEnvironment() const {
    Environment environment = CurrentEnvironment();
    for (auto it = environment.begin(); it != environment.end();)
        it = it->first.rfind("WINE", 0) == 0 || it->first.rfind("LC_", 0) == 0
                 ? environment.erase(it)
                 : std::next(it);
    environment["DISPLAY"] = display_;
    environment["WINEPREFIX"] = workDir_ + "/prefix";
    environment["WINEDEBUG"] = "-all";
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=";  // no Mono or Gecko install dialogs
    // A locale whose Windows ANSI code page is not 1251: Russian texts must survive it.
    environment["LANG"] = "C.UTF-8";
    environment["LC_ALL"] = "C.UTF-8";
    return environment;
}

std::string WineSession::StartXServer() {
    const std::string xvfb = FindOnPath("Xvfb");
    for (int number = FirstDisplay; number <= LastDisplay; ++number) {
        const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lockPath = "/tmp/.X" + std::to_string(number) + "-lock";
        if (std::filesystem::exists(socketPath) || std::filesystem::exists(lockPath)) continue;
        const std::string display = ":" + std::to_string(number);
        auto server = std::make_unique<ChildProcess>(
            std::vector<std::string>{xvfb, display, "-screen", "0", "1024x768x24", "-nolisten",
                                     "tcp"},
            CurrentEnvironment(),
            Redirects{"/dev/null", workDir_ + "/xvfb.log", workDir_ + "/xvfb.log"});
        // Ready when the display accepts connections and its lock names our server (not one
        // that took the number at the same moment).
        const auto ours = [&] {
            return ReadLockPid(lockPath) == server->Pid() && SocketAccepts(socketPath);
        };
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (server->Running() && !ours() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(PollInterval);
        if (!server->Running()) continue;  // another server took the number meanwhile
        if (!ours()) return "Xvfb " + display + " did not accept connections in 15 s";
        display_ = display;
        xServer_ = std::move(server);
        return {};
    }
    return "no free X display between :" + std::to_string(FirstDisplay) +
           " and :" + std::to_string(LastDisplay);
}

std::string WineSession::Start() {
    std::filesystem::create_directories(workDir_ + "/prefix");
    if (std::string failure = StartXServer(); !failure.empty()) return failure;

    // A persistent wineserver keeps the prefix warm between the tests' processes, and ends by
    // itself a minute after the last of them should this program die without stopping it. A
    // server left by such a run would still talk to its old display: it goes first. Then the
    // project's prefix script readies the prefix: the fonts-wine faces, and the caption and frame
    // drawn by Wine itself, as this X server has no window manager.
    const Environment environment = WineEnvironment();
    wineStarted_ = true;
    RunToEnd({FindOnPath("wineserver"), "-k"}, environment, {}, 30s);
    const auto server =
        RunToEnd({FindOnPath("wineserver"), "-p60"}, environment,
                 {"/dev/null", workDir_ + "/wineserver.log", workDir_ + "/wineserver.log"}, 30s);
    if (server != 0) return "wineserver -p60 failed, see " + workDir_ + "/wineserver.log";
    const auto ready =
        RunToEnd({FindOnPath("bash"), prefixScript_, workDir_ + "/prefix", "N"}, environment,
                 {"/dev/null", workDir_ + "/prefix.out", workDir_ + "/prefix.err"}, 240s);
    if (ready != 0)
        return prefixScript_ + " failed or took over 240 s, see " + workDir_ + "/prefix.err";
    return {};
}

std::unique_ptr<ChildProcess> WineSession::Launch(const std::string& exe,
                                                  const std::vector<std::string>& arguments,
                                                  const std::string& name) {
    std::vector<std::string> argv{FindOnPath("wine"), exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(
        argv, WineEnvironment(),
        Redirects{"/dev/null", workDir_ + "/" + name + ".out", workDir_ + "/" + name + ".err"});
}

bool WineSession::WaitForWindowOf(ChildProcess& program, std::chrono::milliseconds timeout) {
    // Wine marks each X window with the Unix process id of its program.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::vector<std::string> search{FindOnPath("xdotool"), "search", "--onlyvisible", "--pid",
                                          std::to_string(program.Pid())};
    while (program.Running() && std::chrono::steady_clock::now() < deadline) {
        if (RunToEnd(search, WineEnvironment(), {}, 5s) == 0) return true;
        std::this_thread::sleep_for(PollInterval);
    }
    return false;
}

DriverReport WineSession::Drive(const std::vector<std::string>& script,
                                std::chrono::seconds timeout) {
    const std::string base = workDir_ + "/driver-" + std::to_string(++scripts_);
    {
        std::ofstream out(base + ".script", std::ios::binary);
        for (const std::string& line : script) out << line << '\n';
    }
    const auto code = RunToEnd({FindOnPath("wine"), driverExe_}, WineEnvironment(),
                               {base + ".script", base + ".out", base + ".err"}, timeout);
    DriverReport report = ParseReport(ReadFile(base + ".out"));
    if (code != 0)
        report.blocks.push_back({"failed", {{"exit", code ? std::to_string(*code) : "timeout"}}});
    return report;
}

}  // namespace vl::e2e
