// A PNG read back as RGB pixels, for tests that look at what a snapshot shows.
#pragma once
#include "engine/snapshot.h"
#include "engine/types.h"
#include <gtest/gtest.h>
#include <png.h>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Engine pixel (y upward).
    eng::Color3B at(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3];
        return eng::Color3B(p[0], p[1], p[2]);
    }
    // Pixels of exactly this colour.
    long count(eng::Color3B c) const {
        long n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == c.r && rgb[i + 1] == c.g && rgb[i + 2] == c.b;
        return n;
    }
};

inline bool readPng(const std::string& path, Picture& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    out.w = int(img.width);
    out.h = int(img.height);
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    bool ok = png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

// The picture shows the sprites of these picture names uncovered: each its own colour over
// at least a two-hundredth of the picture (a fade or a box over it changes the colour).
inline void expectShown(const std::string& png, std::initializer_list<const char*> pictureNames) {
    Picture pic;
    ASSERT_TRUE(readPng(png, pic)) << png;
    for (const char* name : pictureNames)
        EXPECT_GT(pic.count(eng::snapshotColorOf(name)), long(pic.w) * pic.h / 200) << name << " in " << png;
}
