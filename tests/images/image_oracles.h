// Oracles and small builders for the picture tests: giflib's decoder, a PPM
// reader, hand-made GIF and Targa files and the last error box.
#pragma once
#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "modeller/ui/window.h"

inline std::string FixturePath(const std::string& name) {
    return std::string(MIRDAN_FIXTURES_DIR) + "/images/" + name;
}

struct DecodedGif {
    bool ok = false;
    int width = 0, height = 0;
    int colourCount = 0;
    uint8_t palette[256][3] = {};
    std::vector<uint8_t> pixels;   // rows top to bottom (DGifSlurp undoes interlacing)
    bool interlaced = false;
    std::string signature;
    int screenFlags = 0;
    int imageFlags = 0;            // the raw flags byte of the image descriptor
};

// The first image of a GIF, decoded by giflib.
inline DecodedGif DecodeGifWithGiflib(const std::string& hostPath) {
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(hostPath.c_str(), &error);
    if (gif == nullptr) return out;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        DGifCloseFile(gif, &error);
        return out;
    }
    const SavedImage& image = gif->SavedImages[0];
    out.width = image.ImageDesc.Width;
    out.height = image.ImageDesc.Height;
    out.interlaced = image.ImageDesc.Interlace;
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (map != nullptr) {
        out.colourCount = map->ColorCount;
        for (int i = 0; i < map->ColorCount && i < 256; ++i) {
            out.palette[i][0] = map->Colors[i].Red;
            out.palette[i][1] = map->Colors[i].Green;
            out.palette[i][2] = map->Colors[i].Blue;
        }
    }
    out.pixels.assign(image.RasterBits, image.RasterBits + out.width * out.height);
    DGifCloseFile(gif, &error);
    FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (file != nullptr) {
        uint8_t header[13];
        if (std::fread(header, 1, 13, file) == 13) {
            out.signature.assign(reinterpret_cast<char*>(header), 6);
            out.screenFlags = header[10];
            if ((header[10] & 0x80) != 0) std::fseek(file, 3L << ((header[10] & 7) + 1), SEEK_CUR);
            int c;
            while ((c = std::fgetc(file)) != EOF && c != ',') {
            }
            uint8_t descriptor[9];
            if (c == ',' && std::fread(descriptor, 1, 9, file) == 9) out.imageFlags = descriptor[8];
        }
        std::fclose(file);
    }
    out.ok = true;
    return out;
}

// A binary PPM (P6, maxval 255): width, height and RGB bytes.
struct PpmImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};
inline PpmImage ReadPpm(const std::string& hostPath) {
    PpmImage out;
    FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (file == nullptr) return out;
    // Header tokens, with '#' comments skipped.
    auto token = [&]() {
        int c = std::fgetc(file);
        for (;;) {
            while (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = std::fgetc(file);
            if (c != '#') break;
            while (c != EOF && c != '\n') c = std::fgetc(file);
        }
        std::string t;
        while (c != EOF && c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            t += static_cast<char>(c);
            c = std::fgetc(file);
        }
        return t;
    };
    if (token() == "P6") {
        out.width = std::atoi(token().c_str());
        out.height = std::atoi(token().c_str());
    }
    if (out.width > 0 && out.height > 0 && token() == "255") {
        out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
        if (std::fread(out.rgb.data(), 1, out.rgb.size(), file) != out.rgb.size()) out.rgb.clear();
    }
    std::fclose(file);
    return out;
}

// LZW codes of given widths packed least significant bit first.
inline std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes) {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (auto [code, width] : codes) {
        bits |= static_cast<uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
    return bytes;
}

// A GIF87a with a 4-entry global palette and one image whose LZW data (after
// the code size byte) is given; the data goes in one sub-block.
inline std::string MakeGif(int width, int height, uint8_t imageFlags, int codeSize, const std::vector<uint8_t>& lzw,
                           bool terminate = true) {
    std::string s = "GIF87a";
    auto put16 = [&](int v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    put16(width);
    put16(height);
    s += static_cast<char>(0x81);  // global table of 4 entries
    s += '\0';
    s += '\0';
    const uint8_t palette[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    s.append(reinterpret_cast<const char*>(palette), 12);
    s += ',';
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    s += static_cast<char>(imageFlags);
    s += static_cast<char>(codeSize);
    s += static_cast<char>(lzw.size());
    s.append(lzw.begin(), lzw.end());
    if (terminate) s += std::string("\0;", 2);
    return s;
}

// An 18-byte Targa header.
inline std::string TargaHeader(int type, int width, int height, int pixelBits, uint8_t descriptor = 0x20,
                               int mapLength = 0, int mapBits = 0, int idLength = 0) {
    std::string h(18, '\0');
    h[0] = static_cast<char>(idLength);
    h[1] = static_cast<char>(mapLength > 0 ? 1 : 0);
    h[2] = static_cast<char>(type);
    h[5] = static_cast<char>(mapLength & 0xFF);
    h[6] = static_cast<char>(mapLength >> 8);
    h[7] = static_cast<char>(mapBits);
    h[12] = static_cast<char>(width & 0xFF);
    h[13] = static_cast<char>(width >> 8);
    h[14] = static_cast<char>(height & 0xFF);
    h[15] = static_cast<char>(height >> 8);
    h[16] = static_cast<char>(pixelBits);
    h[17] = static_cast<char>(descriptor);
    return h;
}

// Body of the last error box ("" when none was shown since the last clear).
inline std::string LastErrorText() {
    for (int i = RecordedMessageCount() - 1; i >= 0; --i) {
        const RecordedMessage& m = RecordedMessageAt(i);
        if (m.error) {
            std::string text = m.text;
            size_t bar = text.find('|');
            return bar == std::string::npos ? text : text.substr(bar + 1);
        }
    }
    return "";
}
