#include "engine/uikit/sprite_loader.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace eng {

void unpremultiplyFlip(const unsigned char* bgra, int width, int height, int stride,
                       std::uint8_t* out) {
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bgra + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* dst = out + static_cast<std::size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned a = row[x * 4 + 3];
            const auto straight = [a](unsigned v) {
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
Vec4 readBorder(const std::filesystem::path& dir, const std::string& name, std::string& error) {
    std::ifstream in(dir / "sprites.json");
    if (!in) return Vec4(0);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = (dir / "sprites.json").string() + ": not valid JSON";
        return Vec4(0);
    }
    if (!j.contains(name) || !j[name].contains("border")) return Vec4(0);
    const auto& b = j[name]["border"];
    if (!b.is_array() || b.size() != 4 || !b[0].is_number()) {
        error = (dir / "sprites.json").string() + ": " + name +
                ".border: expected [left, bottom, right, top]";
        return Vec4(0);
    }
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}
}  // namespace

std::shared_ptr<Sprite> loadSvgSprite(const std::filesystem::path& dir, const std::string& name,
                                      float pixelsPerUnit, std::string& error) {
    const std::filesystem::path file = dir / (name + ".svg");
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle) {
        error = file.string() + ": " + (gerror ? gerror->message : "cannot be read");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        error = file.string() + ": the SVG needs a width and height";
        g_object_unref(handle);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->width = static_cast<int>(std::ceil(w * pixelsPerUnit));
    sprite->height = static_cast<int>(std::ceil(h * pixelsPerUnit));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite->width, sprite->height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(sprite->width),
                                 static_cast<double>(sprite->height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_surface_flush(surface);
    if (ok) {
        sprite->pixels.resize(static_cast<std::size_t>(sprite->width) * sprite->height * 4);
        unpremultiplyFlip(cairo_image_surface_get_data(surface), sprite->width, sprite->height,
                          cairo_image_surface_get_stride(surface), sprite->pixels.data());
    } else {
        error = file.string() + ": " + (gerror ? gerror->message : "cannot be drawn");
    }
    if (gerror) g_error_free(gerror);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!ok) return nullptr;
    sprite->border = readBorder(dir, name, error);
    return sprite;
}

}  // namespace eng
