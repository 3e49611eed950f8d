// A child process with its standard files redirected to files (never pipes: Wine's background
// services inherit them and would keep a pipe open for minutes), waited for with a deadline.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vl::e2e {

using Environment = std::map<std::string, std::string>;

struct Redirects {
    std::string input = "/dev/null";
    std::string output = "/dev/null";
    std::string errors = "/dev/null";
};

class ChildProcess {
  public:
    // Starts `argv` (argv[0] an absolute path) with exactly `environment`; the child is killed
    // when this program dies.
    ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                 const Redirects& redirects);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running is killed: no test leaves a process behind.
    ~ChildProcess();

    bool Started() const noexcept { return pid_ > 0; }
    pid_t Pid() const noexcept { return pid_; }

    // The exit code (128 + signal number for a signal), or nothing if still running at the
    // deadline.
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);
    bool Running();
    void Kill();
    // Asks the child to end (SIGTERM), killing it if it has not ended after `grace`.
    void Stop(std::chrono::milliseconds grace);

  private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a command to its end, killed at the deadline; the exit code or nothing on a timeout.
std::optional<int> RunToEnd(const std::vector<std::string>& argv, const Environment& environment,
                            const Redirects& redirects, std::chrono::milliseconds timeout);

// The environment of this process.
Environment CurrentEnvironment();

// The absolute path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

std::string ReadFile(const std::string& path);

}  // namespace vl::e2e
