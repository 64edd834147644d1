/*
 * Hands each message to the sink held by services(); the standard error sink writes by length, so
 * any bytes pass through unchanged.
 */
#include "engine/ui/MessageBox.h"

#include "engine/core/Services.h"

#include <cstdio>

namespace eng {

void StderrMessageBox::show(const std::string& title, const std::string& text) {
    std::string line = "[MessageBox] " + title + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void messageBox(const std::string& text, const std::string& title) { services().messageBox->show(title, text); }

}  // namespace eng
