// The browser build's stb: the desktop links Debian's compiled libstb, which has no WebAssembly build, so the
// implementations of the stb headers the engine uses are compiled here instead.
#ifdef __EMSCRIPTEN__

#pragma clang diagnostic ignored "-Weverything"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_perlin.h>
#include <stb/stb_truetype.h>
#include <stb/stb_vorbis.h>

#endif
