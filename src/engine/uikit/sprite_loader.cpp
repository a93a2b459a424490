/*
 * Turns an SVG file into a Sprite, from the disk cache when it holds a matching bitmap and through
 * librsvg when it does not. loadSvgSprite leads the way: it reads the SVG text as the cache key,
 * calls rasterise on a miss, stores the new bitmap and then adds the border from sprites.json.
 * rasterise reaches librsvg, cairo and GLib through the function pointers in Rsvg, which must have
 * bound completely first. The border parsers report problems through a ReadContext, and a bad
 * border does not stop a sprite from loading.
 */
#include "engine/uikit/sprite_loader.h"

#include "engine/uikit/sprite_cache.h"
#include "platform/device/shared_library.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace eng {

// The source is stepped by stride, because cairo may pad its rows, while the output is packed at
// width * 4 bytes per row. Source row 0 lands in the last output row. out must hold width * height
// * 4 bytes.
void unpremultiplyFlip(const unsigned char* bgra, int width, int height, int stride,
                       std::uint8_t* out) {
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bgra + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* dst = out + static_cast<std::size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned a = row[x * 4 + 3];
            const auto straight = [a](unsigned v) {
                // Divides the alpha back out, with a / 2 added to round to nearest: v 64 at alpha
                // 128 gives (16320 + 64) / 128 = 128. Alpha 0 yields 0, which avoids dividing by
                // zero.
                return static_cast<std::uint8_t>(a ? (v * 255 + a / 2) / a : 0);
            };
            dst[x * 4 + 0] = straight(row[x * 4 + 2]);
            dst[x * 4 + 1] = straight(row[x * 4 + 1]);
            dst[x * 4 + 2] = straight(row[x * 4 + 0]);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
}

namespace {
/// The "border" of one entry; an entry without one has no border.
void readBorderEntry(ReadContext& ctx, const Json& entry, Vec4& out) {
    if (!ctx.isObject(entry, "an object like {\"border\": [l, b, r, t]}")) return;
    const Json* border = ReadContext::member(entry, "border");
    if (!border) return;
    ReadContext::Step step(ctx, "border");
    float b[4];
    // out is assigned after all four numbers have been read, so a bad border leaves the caller's
    // value as it was.
    if (ctx.numbers(*border, 4, b, "[left, bottom, right, top]")) out = {b[0], b[1], b[2], b[3]};
}
}  // namespace

std::map<std::string, Vec4> parseSpriteBorders(std::string_view text, ReadContext& ctx) {
    std::map<std::string, Vec4> borders;
    Json doc;
    if (!ctx.parse(text, doc) || !ctx.isObject(doc, "an object of sprite name: {\"border\": ...}"))
        return borders;
    for (const auto& [name, entry] : doc.items()) {
        ReadContext::Step step(ctx, name);
        // borders[name] creates the map entry before the border is read, so a sprite with a
        // missing or bad border is still listed.
        readBorderEntry(ctx, entry, borders[name]);
    }
    return borders;
}

std::map<std::string, Vec4> readSpriteBorders(const std::filesystem::path& file, ReadContext& ctx) {
    std::string text;
    if (!ctx.readFile(file, text)) return {};
    return parseSpriteBorders(text, ctx);
}

Vec4 spriteBorder(std::string_view text, const std::string& name, ReadContext& ctx) {
    Json doc;
    Vec4 border(0);
    if (!ctx.parse(text, doc) || !ctx.isObject(doc, "an object of sprite name: {\"border\": ...}"))
        return border;
    // A name that is absent gives a zero border and records no error.
    if (const Json* entry = ReadContext::member(doc, name)) {
        ReadContext::Step step(ctx, name);
        readBorderEntry(ctx, *entry, border);
    }
    return border;
}

namespace {
Vec4 readBorder(const std::filesystem::path& dir, const std::string& name, std::string& error) {
    const std::filesystem::path file = dir / "sprites.json";
    ReadContext ctx(file.string());
    std::string text;
    // A folder without sprites.json is normal and means no borders, so error stays as it is.
    if (!std::filesystem::exists(file) || !ctx.readFile(file, text)) return Vec4(0);
    Vec4 border = spriteBorder(text, name, ctx);
    // The caller has room for one message, so the first recorded error stands for the rest.
    if (!ctx.ok()) error = ctx.errors().front();
    return border;
}
}  // namespace

namespace {
// librsvg (with cairo and GLib, which it loads) is opened on the first sprite no cache holds:
// a start whose sprites are all cached never loads its few dozen libraries.
struct Rsvg {
    fm::platform::SharedLibrary lib{"librsvg-2.so.2"};
    // decltype takes the signatures from the library headers without calling or linking the
    // functions, so the compiler still checks the calls made through these pointers.
    decltype(&::rsvg_handle_new_from_file) newFromFile = nullptr;
    decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSize = nullptr;
    decltype(&::rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
    decltype(&::g_error_free) errorFree = nullptr;
    decltype(&::cairo_image_surface_create) surfaceCreate = nullptr;
    decltype(&::cairo_create) create = nullptr;
    decltype(&::cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&::cairo_image_surface_get_data) surfaceData = nullptr;
    decltype(&::cairo_image_surface_get_stride) surfaceStride = nullptr;
    decltype(&::cairo_destroy) destroy = nullptr;
    decltype(&::cairo_surface_destroy) surfaceDestroy = nullptr;
    bool ok = false;

    Rsvg() {
        // The chain stops at the first name that fails to bind and leaves the later pointers null,
        // so ok has to be checked before calling through them.
        ok = lib.bind(newFromFile, "rsvg_handle_new_from_file") &&
             lib.bind(intrinsicSize, "rsvg_handle_get_intrinsic_size_in_pixels") &&
             lib.bind(renderDocument, "rsvg_handle_render_document") &&
             lib.bind(objectUnref, "g_object_unref") && lib.bind(errorFree, "g_error_free") &&
             lib.bind(surfaceCreate, "cairo_image_surface_create") &&
             lib.bind(create, "cairo_create") && lib.bind(surfaceFlush, "cairo_surface_flush") &&
             lib.bind(surfaceData, "cairo_image_surface_get_data") &&
             lib.bind(surfaceStride, "cairo_image_surface_get_stride") &&
             lib.bind(destroy, "cairo_destroy") &&
             lib.bind(surfaceDestroy, "cairo_surface_destroy");
    }
};

const Rsvg& rsvg() {
    // Built on the first call and kept for the life of the process. A failed load is kept too, so
    // later sprites get the same answer without another attempt.
    static const Rsvg r;
    return r;
}

std::shared_ptr<Sprite> rasterise(const std::filesystem::path& file, const std::string& name,
                                  float pixelsPerUnit, std::string& error) {
    const Rsvg& r = rsvg();
    if (!r.ok) {
        error = file.string() + ": SVG files cannot be drawn (" + r.lib.problem() + ")";
        return nullptr;
    }
    GError* gerror = nullptr;
    RsvgHandle* handle = r.newFromFile(file.c_str(), &gerror);
    if (!handle) {
        // The message is copied into error before the GError that owns it is freed.
        error = file.string() + ": " + (gerror ? gerror->message : "cannot be read");
        if (gerror) r.errorFree(gerror);
        return nullptr;
    }
    double w = 0, h = 0;
    // An SVG without a usable pixel size gives nothing to size the bitmap from. The handle is
    // released here because this return skips the clean-up at the end.
    if (!r.intrinsicSize(handle, &w, &h) || w <= 0 || h <= 0) {
        error = file.string() + ": the SVG needs a width and height";
        r.objectUnref(handle);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->pixelsPerUnit = pixelsPerUnit;
    // Rounded up so that a partial pixel at the edge still has room: 33 units at 1.5 pixels per
    // unit make 49.5, hence 50 pixels.
    sprite->width = static_cast<int>(std::ceil(w * pixelsPerUnit));
    sprite->height = static_cast<int>(std::ceil(h * pixelsPerUnit));
    cairo_surface_t* surface = r.surfaceCreate(CAIRO_FORMAT_ARGB32, sprite->width, sprite->height);
    cairo_t* cr = r.create(surface);
    // The viewport is the rounded bitmap size, so librsvg does the scaling from SVG units to
    // pixels.
    const RsvgRectangle viewport{0, 0, static_cast<double>(sprite->width),
                                 static_cast<double>(sprite->height)};
    const bool ok = r.renderDocument(handle, cr, &viewport, &gerror);
    // cairo requires a flush before its pixel memory is read directly, as pending drawing may not
    // have reached it yet.
    r.surfaceFlush(surface);
    if (ok) {
        // The pixels are copied out now because surfaceData points into memory that goes away with
        // the surface.
        sprite->pixels.resize(static_cast<std::size_t>(sprite->width) * sprite->height * 4);
        unpremultiplyFlip(r.surfaceData(surface), sprite->width, sprite->height,
                          r.surfaceStride(surface), sprite->pixels.data());
    } else {
        error = file.string() + ": " + (gerror ? gerror->message : "cannot be drawn");
    }
    // Success and failure both pass through these releases, which is why the return for a failed
    // drawing waits until after them.
    if (gerror) r.errorFree(gerror);
    r.destroy(cr);
    r.surfaceDestroy(surface);
    r.objectUnref(handle);
    if (!ok) return nullptr;
    return sprite;
}

bool readText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which would become a huge size once cast to size_t.
    if (size < 0) return false;
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    return static_cast<bool>(in);
}
}  // namespace

std::shared_ptr<Sprite> loadSvgSprite(const std::filesystem::path& dir, const std::string& name,
                                      float pixelsPerUnit, std::string& error,
                                      const SpriteCache* cache) {
    const std::filesystem::path file = dir / (name + ".svg");
    std::string svg;
    std::shared_ptr<Sprite> sprite;
    // The text is read here for the cache key alone. Without a cache this step is skipped, and
    // librsvg opens the file itself.
    if (cache && readText(file, svg)) {
        sprite = std::make_shared<Sprite>();
        if (cache->read(svg, pixelsPerUnit, sprite->width, sprite->height, sprite->pixels)) {
            sprite->name = name;
            sprite->pixelsPerUnit = pixelsPerUnit;
        } else {
            // Dropping the blank sprite sends a cache miss on to rasterise below.
            sprite.reset();
        }
    }
    if (!sprite) {
        sprite = rasterise(file, name, pixelsPerUnit, error);
        if (!sprite) return nullptr;
        // The result of write is ignored: a bitmap that could not be stored is still usable and is
        // drawn again next time.
        if (cache && !svg.empty())
            cache->write(svg, pixelsPerUnit, sprite->width, sprite->height, sprite->pixels);
    }
    // Borders are not part of the cached bitmap, so an edit to sprites.json takes effect without
    // redrawing. A bad entry sets error while the sprite is still returned, so failure shows in a
    // null result and not in error alone.
    sprite->border = readBorder(dir, name, error);
    return sprite;
}

}  // namespace eng
