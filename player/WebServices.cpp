/*
 * Holds one non-owning pointer, replaced by the setter and returned as is.
 */
#include "player/WebServices.h"

namespace cc {

namespace {
WebServices* g_webServices = nullptr;
}

void SetWebServices(WebServices* services) { g_webServices = services; }
WebServices* GetWebServices() { return g_webServices; }

}  // namespace cc
