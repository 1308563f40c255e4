// gzip (RFC 1952) and raw deflate (RFC 1951) decompression, enough to read
// the compressed PCF files the X11 font packages ship.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Decompresses a whole gzip file (every member). False, with a reason in
// error, when the data is not gzip, is damaged or fails its CRC or size check.
bool GzipDecompress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error);

// True when the data starts with the gzip magic bytes.
bool IsGzip(const std::vector<uint8_t>& data);
