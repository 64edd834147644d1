#include "engine/core/Services.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/res/FileUtils.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/NotificationCenter.h"

namespace eng {
namespace {

SystemClock g_systemClock;
NullRenderer g_nullRenderer;
StderrMessageBox g_stderrMessageBox;

Services withDefaults(const Services& given) {
    Services s = given;
    if (!s.clock) s.clock = &g_systemClock;
    if (!s.renderer) s.renderer = &g_nullRenderer;
    if (!s.messageBox) s.messageBox = &g_stderrMessageBox;
    if (!s.log) s.log = logSink();
    return s;
}

Services& current() {
    static Services installed = withDefaults(Services{});
    return installed;
}

}  // namespace

void installServices(const Services& given) {
    setLogSink(given.log);
    current() = withDefaults(given);
}

const Services& services() { return current(); }

void resetAllForTests() {
    Director::purge();
    NotificationCenter::purge();
    FileUtils::purge();
    AutoreleasePool::drain();
    GLView::purge();
    installServices(Services{});
}

}  // namespace eng
