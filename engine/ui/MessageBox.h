// The platform message box: messageBox(text, title) hands both to the installed sink and
// returns at once; it never blocks the frame loop. Sinks accept any bytes (a Lua error text
// may carry GBK).
#pragma once

#include <string>

namespace eng {

class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};

// The default sink: one line "[MessageBox] TITLE: TEXT" on standard error.
class StderrMessageBox : public MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override;
};

void messageBox(const std::string& text, const std::string& title);

}  // namespace eng
