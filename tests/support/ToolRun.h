// Runs one of the project's command-line tools for a test: a child process whose exit status,
// standard output and standard error come back to the test. Header-only (see README.md).
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit normally
    std::string out, err;
};

// A variable of the child's environment: set to the value, or removed without one.
struct EnvSetting {
    std::string name;
    std::optional<std::string> value;
};

// The path of a tool of bin/, which the build puts beside the tests/ folder of the running
// test program.
inline std::string toolPath(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / name).string();
}

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Runs `program` with `args` and the environment changes `env`. Its output and errors are
// captured through the files `scratch` + ".out" and ".err" (left in place).
inline ToolRun runTool(const std::string& program, const std::vector<std::string>& args, const std::string& scratch,
                       const std::vector<EnvSetting>& env = {}) {
    const std::string outPath = scratch + ".out", errPath = scratch + ".err";
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        for (const EnvSetting& setting : env) {
            if (setting.value) {
                setenv(setting.name.c_str(), setting.value->c_str(), 1);
            } else {
                unsetenv(setting.name.c_str());
            }
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ToolRun run;
    if (pid < 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    return run;
}

}  // namespace testsupport
