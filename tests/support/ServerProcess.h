// Starts a Python test server for one test and stops it when the object goes. The server
// (built on loopback_http.py beside this file) prints its port on its first line of output
// and exits once its standard input closes. Header-only (see README.md).
#pragma once

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class ServerProcess {
public:
    // Runs python3 with the script (a path below the source root) and its arguments.
    explicit ServerProcess(const std::string& script, const std::vector<std::string>& args = {}) {
        int toServer[2], fromServer[2];
        if (pipe(toServer) != 0) return;
        if (pipe(fromServer) != 0) {
            close(toServer[0]);
            close(toServer[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
        posix_spawn_file_actions_addclose(&actions, toServer[1]);
        posix_spawn_file_actions_addclose(&actions, fromServer[0]);
        std::string path = std::string(CARDCORE_SOURCE_DIR) + "/" + script;
        std::vector<char*> argv{const_cast<char*>("python3"), path.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toServer[0]);
        close(fromServer[1]);
        stdinFd_ = toServer[1];
        if (spawned != 0) {
            pid_ = -1;
            close(fromServer[0]);
            return;
        }
        FILE* out = fdopen(fromServer[0], "r");
        if (!out) {
            close(fromServer[0]);
            return;
        }
        int port = 0;
        if (std::fscanf(out, "%d", &port) == 1) port_ = port;
        std::fclose(out);
    }

    // Closing the server's standard input tells it to stop.
    ~ServerProcess() {
        if (stdinFd_ >= 0) close(stdinFd_);
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
