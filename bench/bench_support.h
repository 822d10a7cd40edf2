#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "platform/file.h"

namespace qk::bench {

// The file read from start to end through one block, as the floors read
// their files: false when it cannot be opened.
inline bool read_through(const std::string& path, std::span<std::uint8_t> block) {
    auto file = File::open(path, File::Mode::read);
    if (!file) return false;
    volatile std::uint8_t sink = 0;
    std::uint64_t at = 0;
    for (std::size_t got; (got = file->read_at(at, block)) > 0; at += got) sink = sink + block[got - 1];
    return true;
}

// Milliseconds taken by fn, best of `runs`.
template <typename Fn>
double best_ms(int runs, Fn&& fn) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        fn();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best) best = took.count();
    }
    return best;
}

// The same with an untimed step before each run (a file removed, say).
template <typename Prepare, typename Fn>
double best_ms(int runs, Prepare&& prepare, Fn&& fn) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        best = std::min(best, best_ms(1, fn));
    }
    return best;
}

// One figure: "NAME: X ms (floor Y ms, ratio R, target T)".
inline void report(const char* name, double ms, double floor_ms, double target_ratio) {
    std::printf("%s: %.2f ms (floor %.2f ms, ratio %.2f, target %.1f)\n", name, ms, floor_ms,
                floor_ms > 0 ? ms / floor_ms : 0.0, target_ratio);
}

}  // namespace qk::bench
