/*
 * Both connect calls run through createSocket, which opens an IPv4 stream socket, sets its
 * options, resolves the host and connects. Once the socket is open, every failing path closes it,
 * and errno is turned into text before that close, which could overwrite it. The option setters
 * also serve descriptors a caller already holds. The log writer is independent of the rest.
 */
#include "net/SocketUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

int s_open_ioevent_log = 0;

namespace {

void setError(char* err, size_t len, const char* format, ...) __attribute__((format(printf, 3, 4)));

// A null or zero-length buffer drops the message; a message that is too long is cut to len - 1
// characters and still terminated.
void setError(char* err, size_t len, const char* format, ...) {
    if (!err || len == 0) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(err, len, format, args);
    va_end(args);
}

int createSocket(char* err, size_t len, const char* host, int port, bool nonBlocking) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd == -1) {
        setError(err, len, "creating socket: %s", std::strerror(errno));
        return -1;
    }
    int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == -1) {
        setError(err, len, "setsockopt SO_REUSEADDR: %s", std::strerror(errno));
        ::close(fd);
        return -1;
    }

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // A dotted address needs no lookup. A name goes through getaddrinfo, which can block even for
    // a non-blocking connect; the first IPv4 result is used.
    if (inet_aton(host, &address.sin_addr) == 0) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
            setError(err, len, "can't resolve: %s", host);
            ::close(fd);
            return -1;
        }
        address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
    }

    // The mode has to change before connect, which would otherwise wait for the handshake.
    if ((nonBlocking && vyxNonBlock(err, len, fd) == -1) ||
        vyxTcpLinger(err, len, fd, 1000) == -1) {
        ::close(fd);
        return -1;
    }
    // EINPROGRESS means the handshake is still running, so a refusal then shows up only later on
    // the returned descriptor.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == -1 &&
        !(nonBlocking && errno == EINPROGRESS)) {
        setError(err, len, "connect: %s", std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int vyxTcpConnect(char* err, size_t len, const char* host, int port) {
    return createSocket(err, len, host, port, false);
}

int vyxTcpNonBlockConnect(char* err, size_t len, const char* host, int port) {
    return createSocket(err, len, host, port, true);
}

int vyxNonBlock(char* err, size_t len, int fd) {
    // The current flags are read first because F_SETFL replaces the whole set.
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1) {
        setError(err, len, "fcntl(F_GETFL): %s", std::strerror(errno));
        return -1;
    }
    if (fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1) {
        setError(err, len, "fcntl(F_SETFL,O_NONBLOCK): %s", std::strerror(errno));
        return -1;
    }
    return 0;
}

int vyxTcpLinger(char* err, size_t len, int fd, int seconds) {
    linger setting{};
    // Zero seconds switches the option off; on with a zero time would make close reset the
    // connection.
    setting.l_onoff = seconds > 0 ? 1 : 0;
    setting.l_linger = seconds > 0 ? seconds : 0;
    if (setsockopt(fd, SOL_SOCKET, SO_LINGER, &setting, sizeof setting) == -1) {
        setError(err, len, "setsockopt %s: %s", "SO_LINGER", std::strerror(errno));
        return -1;
    }
    return 0;
}

void ioInnerLog(const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    // Text beyond 4095 characters is cut.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    char when[64] = "";
    const time_t now = std::time(nullptr);
    tm local{};
    if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%d %b %H:%M:%S", &local);
    std::printf("[%d] [%p] %s %s\n", static_cast<int>(getpid()),
                reinterpret_cast<void*>(pthread_self()), when, text);
    // Flushed per line, so output to a file or pipe is not held back.
    std::fflush(stdout);
}
