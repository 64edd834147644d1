// The per-frame scheduler: update entries (a target's virtual update(float), any Object)
// ordered by priority with ties in insertion order, then timed callbacks in insertion order.
// Additions during a pass take effect next frame; a removal during a pass takes effect at
// once (the entry is never called again) and its retain goes after the pass.
#pragma once

#include "engine/base/Object.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Scheduler : public Object {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    using Callback = std::function<void(float)>;
    using TimerId = uint64_t;

    Scheduler() = default;
    ~Scheduler() override;

    // Calls target->update(dt) every frame. A target already scheduled for updates is left
    // as it is. `paused` applies only to a target new to the scheduler; a known target keeps
    // its paused state. The scheduler holds one retain per target, however many entries.
    void scheduleUpdate(Object* target, int priority, bool paused);
    void unscheduleUpdate(Object* target);
    bool isUpdateScheduled(const Object* target) const;

    // Calls fn every `interval` seconds of scaled time (0: every frame), first after `delay`
    // when it is positive, for 1 + repeat calls (kRepeatForever: until unscheduled). fn
    // gets the scaled time since its previous call. A non-empty key replaces the target's
    // timer of that key.
    TimerId schedule(Object* target, Callback fn, float interval, unsigned repeat = kRepeatForever,
                     float delay = 0, bool paused = false, const std::string& key = {});
    void unschedule(TimerId id);
    void unschedule(Object* target, const std::string& key);
    bool isScheduled(TimerId id) const;
    bool isScheduled(const Object* target, const std::string& key) const;

    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;

    // 0 is accepted (time stands still for every callback).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    // One pass with dt·timeScale for every callback.
    void update(float realDt) override;

    // Number of targets holding a retain (live or dead entries not yet purged).
    std::size_t targetCount() const { return targets_.size(); }

private:
    struct UpdateEntry {
        Object* target;
        int priority;
        bool dead;
    };
    struct TimerEntry {
        TimerId id;
        Object* target;
        Callback fn;
        float interval;
        unsigned repeat;
        float delay;
        std::string key;
        float elapsed;
        unsigned fired;
        bool delayPending;
        bool dead;
    };
    struct TargetRecord {
        unsigned entries;
        bool paused;
    };

    void addTarget(Object* target, bool paused);
    void insertUpdate(const UpdateEntry& entry);
    void tickTimer(TimerEntry& timer, float dt);
    void purgeDead();
    void dropTarget(Object* target);
    UpdateEntry* findUpdate(const Object* target);
    const UpdateEntry* findUpdate(const Object* target) const;

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> timers_;
    std::vector<TimerEntry> pendingTimers_;
    std::unordered_map<const Object*, TargetRecord> targets_;
    // Records of dropped targets, kept for the next targets (at most kSpareTargets).
    static constexpr std::size_t kSpareTargets = 64;
    std::vector<std::unordered_map<const Object*, TargetRecord>::node_type> spareTargets_;
    std::vector<Object*> dropped_;  // the targets that purges under way are dropping
    TimerId nextTimerId_ = 1;
    float timeScale_ = 1.0f;
    bool inPass_ = false;
    bool hasDead_ = false;
};

}  // namespace eng
