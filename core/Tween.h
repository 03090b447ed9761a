#pragma once
// Linear interpolator embedded by value in the objects that animate something.
// It never owns its target: the owner keeps the target alive while the tween runs.
#include <cstdint>

#include "core/GameClock.h"

enum TweenMode : int32_t {
    TWEEN_INT = 0,   // write value truncated toward zero through intTarget
    TWEEN_FLOAT = 1, // write value through floatTarget
    TWEEN_NONE = 2,  // any other mode writes nothing
};

struct Tween {
    uint8_t pingPong;   // on a loop restart, swap from and to
    float value;        // current interpolated value
    uint8_t finished;   // set at an end (and at each loop restart); cleared by start
    int32_t mode;       // TweenMode
    float* floatTarget; // target of mode 1, not owned
    int32_t* intTarget; // target of mode 0, not owned
    float from;
    float to;
    int32_t beginMs; // clock time the current run began
    int32_t endMs;   // beginMs + durationMs
    int32_t stepMs;  // clock time of the last update
    int32_t durationMs;
    int32_t elapsedMs; // ms into the current run, as of the last update
    uint8_t active;    // update does nothing while 0
    uint8_t loop;      // restart at the end instead of stopping

    // Starts a run writing through a float target (mode 1).
    void start(float from_, float to_, int32_t duration, float* target, bool loop_ = false,
               bool pingPong_ = false) {
        begin(from_, to_, duration, TWEEN_FLOAT, target, nullptr, loop_, pingPong_);
    }
    // Starts a run writing through an int target (mode 0).
    void start(float from_, float to_, int32_t duration, int32_t* target, bool loop_ = false,
               bool pingPong_ = false) {
        begin(from_, to_, duration, TWEEN_INT, nullptr, target, loop_, pingPong_);
    }
    // Starts a run with no target; read value.
    void start(float from_, float to_, int32_t duration, bool loop_ = false, bool pingPong_ = false) {
        begin(from_, to_, duration, TWEEN_NONE, nullptr, nullptr, loop_, pingPong_);
    }

    void begin(float from_, float to_, int32_t duration, int32_t mode_, float* ft, int32_t* it, bool loop_,
               bool pingPong_) {
        mode = mode_;
        floatTarget = (mode_ == TWEEN_FLOAT) ? ft : nullptr;
        intTarget = (mode_ == TWEEN_INT) ? it : nullptr;
        from = from_;
        to = to_;
        durationMs = duration;
        loop = loop_ ? 1 : 0;
        pingPong = pingPong_ ? 1 : 0;
        value = from;
        if (mode == TWEEN_FLOAT && floatTarget) *floatTarget = from;
        finished = 0;
        int32_t now = readGameClock();
        beginMs = stepMs = now;
        endMs = clockAdd(now, durationMs);
        elapsedMs = 0;
        active = 1;
    }

    void update() {
        if (!active) return;
        int32_t now = readGameClock();
        stepMs = now;
        elapsedMs = clockSub(clockAdd(now, durationMs), endMs);
        if (durationMs > 0) {
            float f = static_cast<float>(elapsedMs) / static_cast<float>(durationMs);
            if (to > from)
                value = from + f * (to - from);
            else
                value = from - f * (from - to);
        } else {
            // A run of no length is over at once and lands on its end value.
            value = to;
        }
        bool ended = (to > from && value > to) || (from > to && value < to) || clockSub(endMs, now) < 0 ||
                     durationMs <= 0;
        if (ended) {
            if (loop) {
                if (pingPong) {
                    float t = from;
                    from = to;
                    to = t;
                }
                int32_t again = readGameClock();
                beginMs = stepMs = again;
                endMs = clockAdd(again, durationMs);
                elapsedMs = 0;
                value = from;
            } else {
                value = to;
                active = 0;
            }
            finished = 1;
        }
        if (mode == TWEEN_FLOAT) {
            if (floatTarget) *floatTarget = value;
        } else if (mode == TWEEN_INT) {
            if (intTarget) *intTarget = static_cast<int32_t>(value);
        }
    }
};
