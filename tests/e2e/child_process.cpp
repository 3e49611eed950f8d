/*
 * Starts a program in a forked child with its standard files redirected and exactly the given
 * environment, then follows its end by polling. ChildProcess holds the child's pid and, once
 * reaped, its decoded exit code. Running is the one place that reaps, and WaitFor, Kill, Stop and
 * the destructor all go through it, so the code is kept and a reaped pid is not polled again.
 * RunToEnd combines start, bounded wait and kill, while the free helpers build environments, find
 * programs and read output files.
 */
#include "tests/e2e/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vl::e2e {
namespace {

// How often a wait looks at the child; every wait is bounded by its own deadline.
constexpr std::chrono::milliseconds PollInterval{20};

// Folds a wait status into one number: the exit status, or 128 plus the signal, so SIGKILL (9)
// gives 137. Any other status gives -1.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                           const Redirects& redirects) {
    // Everything the child needs is prepared before fork: after it only system calls run.
    std::vector<char*> args;
    // The pointers borrow from argv and pairs, which both stay alive until execve.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> pairs;
    for (const auto& [name, value] : environment) pairs.push_back(name + "=" + value);
    std::vector<char*> env;
    for (std::string& p : pairs) env.push_back(p.data());
    env.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) {
        pid_ = pid;  // -1 when fork failed
        return;
    }
    // The child dies with the test program, so a test run killed at its time limit leaves no
    // X server or program behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent ended before prctl took effect, no death signal would ever come, so the child
    // gives up rather than outlive it.
    if (getppid() != parent) _exit(127);
    const int input = open(redirects.input.c_str(), O_RDONLY);
    const int output = open(redirects.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Reusing the output descriptor when both name the same file makes the two streams share one
    // offset. Two truncating opens would overwrite each other's text.
    const int errors = redirects.errors == redirects.output
                           ? output
                           : open(redirects.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A redirect that cannot be opened ends the child with 127, the same code as a failed execve.
    if (input < 0 || output < 0 || errors < 0) _exit(127);
    dup2(input, 0);
    dup2(output, 1);
    dup2(errors, 2);
    // execve does no PATH search, so argv[0] must already be a path.
    execve(args[0], args.data(), env.data());
    // _exit rather than exit, so the atexit handlers and stdio buffers copied from the parent do
    // not run in the child.
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (Running()) Kill();
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Checks about every PollInterval. A timeout of 0 still checks once, through Running.
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(PollInterval);
    return exitCode_;
}

bool ChildProcess::Running() {
    // A failed fork (pid_ -1) or an already decoded code leaves nothing to wait for.
    if (pid_ <= 0 || exitCode_) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return true;
    // waitpid gives 0 while the child runs, its pid once it ended, and -1 on error. An error is
    // recorded as -1, so the child then counts as ended.
    exitCode_ = done == pid_ ? DecodeStatus(status) : -1;
    return false;
}

void ChildProcess::Kill() {
    if (!Running()) return;
    kill(pid_, SIGKILL);
    int status = 0;
    // Blocks until the killed child is reaped, so no zombie remains.
    if (waitpid(pid_, &status, 0) == pid_) exitCode_ = DecodeStatus(status);
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    // Falls back to SIGKILL when the child is still running once grace has passed.
    if (!WaitFor(grace)) Kill();
}

std::optional<int> RunToEnd(const std::vector<std::string>& argv, const Environment& environment,
                            const Redirects& redirects, std::chrono::milliseconds timeout) {
    ChildProcess child(argv, environment, redirects);
    if (!child.Started()) return std::nullopt;
    const std::optional<int> code = child.WaitFor(timeout);
    // The destructor would also kill it; killing here reaps it before the code is returned.
    if (!code) child.Kill();
    return code;
}

Environment CurrentEnvironment() {
    Environment environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string pair = *entry;
        const std::size_t equals = pair.find('=');
        // Splits at the first '=', so "A=b=c" gives name A with value "b=c". Entries without '='
        // are skipped.
        if (equals != std::string::npos)
            environment[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return environment;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // With no PATH set, /usr/bin and then /bin are searched.
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        // Empty entries, as in "a::b", are skipped, and the first executable match wins.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string ReadFile(const std::string& path) {
    // Binary mode returns the bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace vl::e2e
