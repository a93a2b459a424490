// The one compiled copy of stb_vorbis, the Ogg Vorbis decoder behind sound_file.cpp.
#include <stb_vorbis.h>
