#pragma once

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks), used for the pictures that
// program files carry as text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The base64 text of the bytes, one line without breaks; empty for no bytes.
std::string Base64Encode(const uint8_t* bytes, size_t length);

// Decodes `text` into `buffer`, which holds `capacity` bytes. Blank, tab, CR and LF are skipped
// anywhere; decoding stops after the group that holds padding. Returns the number of bytes
// written, or -1 when the text holds a character outside the alphabet, ends in an incomplete
// group, or would need more than `capacity` bytes. Never writes past the buffer.
long Base64Decode(const char* text, size_t textLength, uint8_t* buffer, size_t capacity);

// The buffer size that every valid text of this length fits in: textLength / 4 * 3.
size_t Base64DecodedCapacity(size_t textLength);

// Decodes into a vector sized by Base64DecodedCapacity. Returns false for invalid text.
bool Base64Decode(const std::string& text, std::vector<uint8_t>& out);
