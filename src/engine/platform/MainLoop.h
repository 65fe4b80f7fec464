// The program's frame loop. On the desktop a plain loop; in the browser the page must get control back between
// frames, so the browser calls the frame at each of its animation frames instead.
#pragma once

#include <functional>

namespace engine {

// Calls `frame` until it returns false, then `finished` once. On the desktop this returns after `finished`; in the
// browser it returns at once and the frames run after it (whatever they use must outlive this call).
void RunMainLoop(std::function<bool()> frame, std::function<void()> finished);

}  // namespace engine
