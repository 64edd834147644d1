// Socket helpers of the network library: IPv4 TCP connects (blocking and non-blocking),
// descriptor options, and the library's own diagnostic line writer. Every helper writes a
// failure message into the caller's text buffer and returns -1 on failure.
#pragma once

#include <cstddef>

// When 1, connect failures are also written by ioInnerLog. The network manager turns it on.
extern int s_open_ioevent_log;

// Resolves host (a dotted IPv4 address or a name) and connects, blocking. Returns the socket.
int vyxTcpConnect(char* err, size_t len, const char* host, int port);

// The same with the socket made non-blocking first; a connect still in progress counts as
// success.
int vyxTcpNonBlockConnect(char* err, size_t len, const char* host, int port);

// Adds O_NONBLOCK to the descriptor's flags. Returns 0.
int vyxNonBlock(char* err, size_t len, int fd);

// SO_LINGER on with the given seconds when seconds > 0, off otherwise. Returns 0.
int vyxTcpLinger(char* err, size_t len, int fd, int seconds);

// Writes "[pid] [thread] <local time> <text>" to standard output (text at most 4096 bytes).
void ioInnerLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
