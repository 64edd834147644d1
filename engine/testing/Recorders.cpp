/*
 * Searches what the recorders have collected: box titles and texts must match exactly, with a null
 * text matching any, while a log line need only contain the text.
 */
#include "engine/testing/Recorders.h"

namespace eng::testing {

int RecordingMessageBox::count(const std::string& title, const std::string* text) const {
    int n = 0;
    for (const Box& box : boxes)
        if (box.title == title && (!text || box.text == *text)) ++n;
    return n;
}

bool RecordingLog::contains(const std::string& text) const {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace eng::testing
