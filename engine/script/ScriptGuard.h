// The guard against runaway scripts: a count hook on the interpreter compares, every few
// thousand instructions, the wall clock with the deadline of the outermost native call into
// the scripts, and looks for a stop request (from a signal handler). Either raises an
// ordinary Lua error, so a runaway script ends through the same error path as any other.
#pragma once

#include <chrono>

struct lua_State;
struct lua_Debug;

namespace eng {

class ScriptGuard {
public:
    // Installs the hook on the state (threads created from it later inherit it).
    explicit ScriptGuard(lua_State* L);
    ~ScriptGuard();
    ScriptGuard(const ScriptGuard&) = delete;
    ScriptGuard& operator=(const ScriptGuard&) = delete;

    // Seconds of wall-clock time a call into the scripts may take; 0 (the default) is no limit.
    void setTimeLimit(double seconds) { limit_ = seconds > 0 ? seconds : 0; }
    double timeLimit() const { return limit_; }

    // lua_pcall under the guard; a call that runs past the limit fails with the error
    // "<where>: script ran longer than S seconds". A call made while another one runs (a script calling
    // native code that calls a script) shares the outermost call's deadline.
    int protectedCall(lua_State* L, int arguments, int results);

    // Whether the last outermost call was stopped for running past the limit.
    bool timedOut() const { return stop_ == Stop::TimedOut; }

    // Asks the running script to stop with the error "script interrupted" at its next check;
    // a request made while no script runs is dropped when the next call starts. Safe to call
    // from a signal handler.
    static void interruptRunning();

private:
    static void onCount(lua_State* L, lua_Debug* ar);
    void check(lua_State* L);

    lua_State* L_;
    double limit_ = 0;
    int depth_ = 0;
    // Why the current (or last) outermost call is being stopped.
    enum class Stop { None, TimedOut, Interrupted } stop_ = Stop::None;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace eng
