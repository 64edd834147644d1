// Recording sinks for tests: message boxes as {title, text} and log lines, in order.
#pragma once

#include "engine/base/Log.h"
#include "engine/ui/MessageBox.h"

#include <string>
#include <vector>

namespace eng::testing {

class RecordingMessageBox : public MessageBoxSink {
public:
    struct Box {
        std::string title;
        std::string text;
        bool operator==(const Box&) const = default;
    };
    void show(const std::string& title, const std::string& text) override { boxes.push_back({title, text}); }
    void clear() { boxes.clear(); }
    // How many boxes had this title (and this text, when given).
    int count(const std::string& title, const std::string* text = nullptr) const;

    std::vector<Box> boxes;
};

class RecordingLog : public LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    void clear() { lines.clear(); }
    // Whether some line contains the text.
    bool contains(const std::string& text) const;

    std::vector<std::string> lines;
};

}  // namespace eng::testing
