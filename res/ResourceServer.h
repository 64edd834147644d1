// The resource server the downloader talks to: its base address and the CA file for its
// https certificate, from a runner's start-up settings, else the settings file (the
// user-defaults store), else the build's default.
#pragma once

#include <string>

namespace cc {

struct ResourceServer {
    std::string address;  // empty: no resource server
    std::string caFile;   // empty: the system's certificates
};

// The settings file's keys.
constexpr const char* kResourceServerKey = "ResourceServer";
constexpr const char* kResourceServerCaFileKey = "ResourceServerCaFile";

// The server in force. An address that fails CheckResourceServerAddress is logged and
// dropped (no resource server).
ResourceServer configuredResourceServer();

// A base address: "http://" or "https://", a host, no spaces or control characters, and a
// final "/" (file names follow it directly). False with the reason otherwise.
bool CheckResourceServerAddress(const std::string& address, std::string* why);

}  // namespace cc
