// SDL sizes the browser's canvas by the device pixel ratio it reads here: the game's own ratio takes its place,
// the device's capped by the graphics quality (parkwell_canvas_pixel_ratio), so a dense phone screen or a large
// high-density one is not drawn at every one of its pixels.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = Module['canvas'];
    var ratio = canvas ? _parkwell_canvas_pixel_ratio(device, canvas.clientWidth, canvas.clientHeight) : device;
    Module['canvasPixelRatio'] = ratio;
    return ratio;
  },
});
