// The notification centre: named notifications posted synchronously to their observers, in
// the order they were added. An observer removed during a post is not called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Object;

class NotificationCenter {
public:
    using Handler = std::function<void(Object* object)>;
    using ObserverId = uint64_t;

    static NotificationCenter* shared();
    static void purge();

    // `owner` identifies the observer for removal (it is not retained) and may be null.
    ObserverId addObserver(Object* owner, const std::string& name, Handler handler);
    void removeObserver(Object* owner, const std::string& name);
    void removeObserver(ObserverId id);
    void removeAllObservers(Object* owner);
    // Calls every observer of `name` with `object`; returns how many were called.
    int post(const std::string& name, Object* object = nullptr);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        ObserverId id;
        Object* owner;
        std::string name;
        Handler handler;
    };
    std::vector<Observer> observers_;
    ObserverId nextId_ = 1;
};

}  // namespace eng
