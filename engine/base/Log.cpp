/*
 * Formats a printf-style message into one string and passes it to the current sink, a pointer that
 * is never null and not owned: a custom sink must stay alive while it is installed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

class StderrLogSink : public LogSink {
public:
    void write(const std::string& line) override {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
};

StderrLogSink g_stderrSink;
LogSink* g_sink = &g_stderrSink;

}  // namespace

void setLogSink(LogSink* sink) { g_sink = sink ? sink : &g_stderrSink; }

LogSink* logSink() { return g_sink; }

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(copy);
        return;
    }
    std::string line;
    // The count in needed leaves out the terminator: 511 characters fit in small, 512 take the
    // second pass.
    if (static_cast<size_t>(needed) < sizeof small) {
        line.assign(small, static_cast<size_t>(needed));
    } else {
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<size_t>(needed));
    }
    va_end(copy);
    g_sink->write(line);
}

}  // namespace eng
