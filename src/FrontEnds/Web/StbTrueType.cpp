// The font rasteriser's code. The desktop links Debian's compiled libstb; the
// browser build compiles it from the same header.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
