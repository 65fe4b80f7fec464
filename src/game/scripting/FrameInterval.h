// Effects that work only on every n-th frame share this test. An interval below one would divide by zero, so it
// counts as every frame.
#pragma once

namespace parkwell {

inline bool OnIntervalFrame(int frameCount, int interval) { return frameCount % (interval < 1 ? 1 : interval) == 0; }

}  // namespace parkwell
