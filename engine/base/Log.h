// Diagnostics of the engine layer: one formatted line per call, written to the installed
// log sink (standard error by default). Sinks accept any bytes, invalid UTF-8 included.
#pragma once

#include <string>

namespace eng {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

// Installs the sink that receives every log line; null restores the standard-error sink.
void setLogSink(LogSink* sink);
LogSink* logSink();

// Formats one line with printf rules and hands it to the sink (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
