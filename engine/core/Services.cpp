/*
 * Keeps the installed set of services and hands it out by reference. installServices copies the
 * caller's pointers, not the objects behind them, and fills empty seams with the static objects
 * below; services() called before any install sees a set made from defaults alone.
 * resetAllForTests purges the singletons in a fixed order and then installs the defaults again.
 */
#include "engine/core/Services.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/res/UserDefaults.h"
#include "engine/script/ScriptEngine.h"
#include "engine/text/FixedRasterizer.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/NotificationCenter.h"

namespace eng {
namespace {

SystemClock g_systemClock;
NullRenderer g_nullRenderer;
StderrMessageBox g_stderrMessageBox;
FixedRasterizer g_fixedRasterizer;
HeaderImageDecoder g_headerDecoder;
NullAudioPlayer g_nullAudio;

// http and ime get no default here, so code that uses those two must expect null.
Services withDefaults(const Services& given) {
    Services s = given;
    if (!s.clock) s.clock = &g_systemClock;
    if (!s.renderer) s.renderer = &g_nullRenderer;
    if (!s.messageBox) s.messageBox = &g_stderrMessageBox;
    if (!s.text) s.text = &g_fixedRasterizer;
    if (!s.images) s.images = &g_headerDecoder;
    if (!s.audio) s.audio = &g_nullAudio;
    if (!s.log) s.log = logSink();
    return s;
}

Services& current() {
    static Services installed = withDefaults(Services{});
    return installed;
}

}  // namespace

void installServices(const Services& given) {
    // Set first, because withDefaults reads logSink() when given.log is null.
    setLogSink(given.log);
    current() = withDefaults(given);
}

const Services& services() { return current(); }

void resetAllForTests() {
    // The HTTP client first: its pending requests hold their targets, which may be nodes.
    HttpClient::purge();
    // Scene objects first, while the script engine can still null their script values.
    Director::purge();
    ScriptEngineManager::purge();
    SpriteFrameCache::purge();
    TextureCache::purge();
    UserDefaults::purge();
    NotificationCenter::purge();
    FileUtils::purge();
    // Empties the pool while the previous services are still installed, so destructors that run
    // here and call services() still reach them.
    AutoreleasePool::drain();
    GLView::purge();
    installServices(Services{});
}

}  // namespace eng
