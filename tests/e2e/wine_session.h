// A private X server and Wine prefix for the end-to-end tests, and the driver that plays
// scripts against the program inside them.
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace vl::e2e {

// One block of the driver's report: the command it answers and its "name=value" lines.
struct ReportBlock {
    std::string command;
    std::map<std::string, std::string> values;
    std::string Get(const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? "<absent>" : it->second;
    }
};

struct DriverReport {
    std::vector<ReportBlock> blocks;
    std::string raw;  // the whole output, for failure messages
    // The blocks answering `command`, in order.
    std::vector<ReportBlock> Of(const std::string& command) const;
};

class WineSession {
  public:
    // What keeps the tests from running on this machine (wine or Xvfb not installed), or empty.
    static std::string MissingTools();

    // `workDir` holds the prefix, the logs and the scripts; `driverExe` is the driver;
    // `prefixScript` readies the prefix (scripts/wine-prefix.sh).
    WineSession(std::string workDir, std::string driverExe, std::string prefixScript);
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;
    // Ends everything started here: the prefix's wineserver and the X server.
    ~WineSession();

    // Starts the X server on a free display and readies the prefix; empty on success, else why.
    std::string Start();

    // Starts a Windows program; its output goes to files named after `name` in the work folder.
    std::unique_ptr<ChildProcess> Launch(const std::string& exe,
                                         const std::vector<std::string>& arguments,
                                         const std::string& name);

    // Plays `script` (one driver command a line) and returns what the driver reported.
    DriverReport Drive(const std::vector<std::string>& script, std::chrono::seconds timeout);

    // Waits until the X server shows a window of `program` (a Wine process started while
    // another one is still starting can hang, so the driver is started only after this).
    bool WaitForWindowOf(ChildProcess& program, std::chrono::milliseconds timeout);

    const std::string& WorkDir() const noexcept { return workDir_; }

  private:
    Environment WineEnvironment() const;
    std::string StartXServer();

    std::string workDir_;
    std::string driverExe_;
    std::string prefixScript_;
    std::string display_;
    std::unique_ptr<ChildProcess> xServer_;
    bool wineStarted_ = false;
    int scripts_ = 0;
};

// "/a/b.exe" -> "Z:\a\b.exe": Wine's drive Z: is the Unix root.
std::string WindowsPath(const std::string& unixPath);

}  // namespace vl::e2e
