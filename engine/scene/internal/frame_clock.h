// The frames' real-time clock as worker threads read it (Time::realtimeOnAnyThread): the frame loop
// publishes each frame's start here.
#pragma once

namespace engine::detail {

// Main thread: a frame (or a new engine, with 0 and 0) begins at `realtime` real seconds since the
// start and lasts `frameSeconds`.
void publishFrameStart(double realtime, double frameSeconds);

}  // namespace engine::detail
