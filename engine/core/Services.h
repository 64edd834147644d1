// The service seams of the engine layer: everything that leaves the process (time, drawing,
// text, pictures, sound, HTTP, message boxes, log, keyboard) goes through one of these, so
// the whole layer runs headless. Install them once, before Director::shared() is first used.
#pragma once

#include <string>

namespace eng {

class Clock;
class Renderer;
class TextRasterizer;
class ImageDecoder;
class AudioPlayer;
class HttpTransport;
class MessageBoxSink;
class LogSink;
class ImeHost;

struct Services {
    Clock* clock = nullptr;
    Renderer* renderer = nullptr;
    TextRasterizer* text = nullptr;
    ImageDecoder* images = nullptr;
    AudioPlayer* audio = nullptr;
    HttpTransport* http = nullptr;  // runs on the HTTP worker; inline in tests
    MessageBoxSink* messageBox = nullptr;
    LogSink* log = nullptr;
    ImeHost* ime = nullptr;  // opens and closes the keyboard
    std::string writableDir;   // empty: $XDG_DATA_HOME/cardcore/ (or ~/.local/share/cardcore/)
    std::string archivePath;   // the application archive (a zip), empty when there is none
    std::string resourceRoot;  // a folder that stands in for the archive, empty when unused
};

// Installs the services; every null seam gets its default (system clock, null renderer,
// standard-error message box and log, the fixed-metric text rasteriser, the header-only
// image decoder). The objects stay owned by the caller.
void installServices(const Services& services);

// The installed services, null seams already replaced by their defaults where one exists.
const Services& services();

// Purges every singleton of the layer (director and scheduler, caches, notification centre,
// file utilities, script engine, user defaults) and restores the default services.
void resetAllForTests();

}  // namespace eng
