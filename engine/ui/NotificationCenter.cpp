/*
 * Keeps all observers in one list and runs the handlers for a posted name before post returns. The
 * shared instance is made on first use and destroyed by purge; the next shared() call makes an
 * empty one whose ids start at 1 again, so pointers and ids from before a purge must not be kept.
 * Handlers may add or remove observers, because post works from ids and not from positions in the
 * list.
 */
#include "engine/ui/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace eng {
namespace {
std::unique_ptr<NotificationCenter>& instance() {
    static std::unique_ptr<NotificationCenter> center;
    return center;
}
}  // namespace

NotificationCenter* NotificationCenter::shared() {
    if (!instance()) instance() = std::make_unique<NotificationCenter>();
    return instance().get();
}

void NotificationCenter::purge() { instance().reset(); }

NotificationCenter::ObserverId NotificationCenter::addObserver(Object* owner, const std::string& name,
                                                               Handler handler) {
    // 0 is no observer's id, since ids count from 1, so it can signal refusal.
    if (!handler) return 0;
    ObserverId id = nextId_++;
    observers_.push_back({id, owner, name, std::move(handler)});
    return id;
}

void NotificationCenter::removeObserver(Object* owner, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeObserver(ObserverId id) {
    std::erase_if(observers_, [&](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeAllObservers(Object* owner) {
    // A null owner removes every observer that was added without one, whatever its name.
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner; });
}

int NotificationCenter::post(const std::string& name, Object* object) {
    // Ids of the observers at the time of the post; each is looked up again before its call,
    // so one removed by an earlier handler is skipped.
    std::vector<ObserverId> ids;
    // An observer added by a handler during this post is not among these ids and waits for the
    // next post.
    for (const Observer& o : observers_)
        if (o.name == name) ids.push_back(o.id);
    int called = 0;
    for (ObserverId id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) continue;
        Handler handler = it->handler;  // the handler may remove itself
        handler(object);
        ++called;
    }
    return called;
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.name == name; }));
}

}  // namespace eng
