// How many canvas pixels a browser page gets for each of its own (CSS) pixels. A phone reports 3 or more device
// pixels to each, and a large high-density screen tens of millions in all: drawing every one of them costs a phone
// its frame rate and battery for detail no one sees at arm's length. The canvas is given the device's ratio up to
// `maxRatio`, and fewer still when its page size times the ratio squared would pass `pixelBudget` pixels; it never
// gets fewer than one to each page pixel (nor more than the device has). The game's UI is laid out for the
// canvas's pixel size, so it fits whatever ratio this gives.
#pragma once

namespace engine {

float CanvasPixelRatio(float deviceRatio, float pageWidth, float pageHeight, float maxRatio, float pixelBudget);

}  // namespace engine
