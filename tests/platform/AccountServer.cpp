#include "AccountServer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "res/CurlRequest.h"

extern char** environ;

AccountServer::AccountServer() {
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
    std::string script = std::string(CARDCORE_SOURCE_DIR) + "/tests/platform/account_server.py";
    char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
    int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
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

AccountServer::~AccountServer() {
    if (stdinFd_ >= 0) close(stdinFd_);
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::string AccountServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/account"; }

std::string AccountServer::lastPath() const {
    CCurlRequest* request = CCurlRequest::Create();
    request->Get("http://127.0.0.1:" + std::to_string(port_) + "/last");
    return request->GetRecvText();
}
