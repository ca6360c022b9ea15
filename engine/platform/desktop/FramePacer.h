#pragma once
// Keeps the window at the game's target frame rate (30, 60 or 90; -1 for as
// fast as the display allows). Vertical sync does the pacing where it can: a
// 60 Hz display shows 30 fps with a swap interval of 2. Where it cannot (a
// 75 Hz display asked for 60, a virtual display without vsync, a driver that
// ignores the interval, which shows as frames arriving faster than asked),
// the pacer sleeps until each frame's deadline instead.
//
//   int interval = FramePacer::SwapInterval(Time::targetFrameRate, window.refreshRate());
//   ... draw, swap ...
//   std::this_thread::sleep_for(seconds(pacer.Pace(now, Time::targetFrameRate, refresh)));
class FramePacer {
public:
    // The swap interval that brings the display to the target in whole
    // refreshes; 1 (plain vsync) when either rate is unknown or no whole
    // number of refreshes gives it.
    static int SwapInterval(int targetFps, int refreshHz);
    // Whether vsync alone gives the target within 10%.
    static bool VsyncPaces(int targetFps, int refreshHz);

    // After a frame was presented at time `now` (seconds): how long to sleep
    // before starting the next one.
    double Pace(double now, int targetFps, int refreshHz);
    bool limiting() const { return _limiting; }

private:
    double _deadline = -1.0;
    double _windowStart = -1.0;
    int _windowFrames = 0;
    int _lastTarget = 0;
    bool _vsyncFailed = false;
    bool _limiting = false;
};
