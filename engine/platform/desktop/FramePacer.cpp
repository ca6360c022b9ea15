#include "engine/platform/desktop/FramePacer.h"
#include <algorithm>
#include <cmath>

namespace {
// Frames averaged before deciding that vsync does not hold the rate.
constexpr int kProbeFrames = 30;
} // namespace

namespace {
int WholeRefreshes(int targetFps, int refreshHz) {
    return std::max(1, static_cast<int>(std::floor(static_cast<double>(refreshHz) / targetFps + 0.1)));
}
} // namespace

int FramePacer::SwapInterval(int targetFps, int refreshHz) {
    if (targetFps <= 0 || refreshHz <= 0) return 1;
    // Where whole refreshes cannot give the rate, present at every refresh and
    // let the sleep pace; a longer interval would fight the deadlines.
    return VsyncPaces(targetFps, refreshHz) ? WholeRefreshes(targetFps, refreshHz) : 1;
}

bool FramePacer::VsyncPaces(int targetFps, int refreshHz) {
    if (targetFps <= 0) return true;
    if (refreshHz <= 0) return false;
    const double shown = static_cast<double>(refreshHz) / WholeRefreshes(targetFps, refreshHz);
    // Slower than asked is what the display can do at best (90 on 60 Hz); only
    // faster than asked needs the sleep.
    return shown <= targetFps * 1.1;
}

double FramePacer::Pace(double now, int targetFps, int refreshHz) {
    if (targetFps != _lastTarget) {
        // A new rate: probe vsync again, and start the deadlines afresh.
        _lastTarget = targetFps;
        _vsyncFailed = false;
        _windowStart = -1.0;
        _deadline = -1.0;
    }
    if (targetFps <= 0) {
        _limiting = false;
        return 0.0;
    }
    const double period = 1.0 / targetFps;
    if (!_vsyncFailed && VsyncPaces(targetFps, refreshHz)) {
        if (_windowStart < 0.0) {
            _windowStart = now;
            _windowFrames = 0;
        } else if (++_windowFrames >= kProbeFrames) {
            const double average = (now - _windowStart) / _windowFrames;
            if (average < period * 0.85) _vsyncFailed = true;
            _windowStart = now;
            _windowFrames = 0;
        }
        if (!_vsyncFailed) {
            _limiting = false;
            return 0.0;
        }
    }
    _limiting = true;
    if (_deadline < 0.0 || now - _deadline > period) {
        // First frame, or a long stall: do not rush to catch up.
        _deadline = now + period;
    } else {
        _deadline += period;
    }
    return std::max(0.0, _deadline - now);
}
