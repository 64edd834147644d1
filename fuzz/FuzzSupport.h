// Shared pieces of the libFuzzer targets: the headless engine with quiet fakes, input bytes
// written to a file for loaders that take a path, and feeding a byte stream to the
// network manager's receive loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace fuzz {

// Installs the headless engine once per process: virtual clock, fakes that discard logs and
// message boxes, a temporary writable directory, an archive of these entries (full entry
// names, e.g. "assets/filterWord.tab"), a running scene.
void headlessEngine(const std::map<std::string, std::string>& archive = {});

// The temporary folder of this process (it ends in '/').
const std::string& tempDir();

// Writes the input to tempDir() + name and returns that absolute path.
std::string inputFile(const std::string& name, const uint8_t* data, size_t size);

// Between inputs: drains the autorelease pool.
void afterInput();

// Feeds the bytes to the network manager's receive loop as they would arrive from the
// socket, as much as the receive queue takes at a time, until they are used up or the loop
// drops the connection.
void receive(const uint8_t* data, size_t size);

// Resets the state the answers change (player data, user data, queued events, the outgoing
// queue), so that no input leaves more behind for the next one.
void resetPlayerState();

}  // namespace fuzz
