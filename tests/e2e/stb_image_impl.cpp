// The PNG decoder of the end-to-end tests, compiled once for all their programs.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
