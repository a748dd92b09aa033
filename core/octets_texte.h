#pragma once
// Bytes carried in a text file: base64 (RFC 4648, with its padding, no line
// breaks) and the CRC-32 that tells a damaged copy (IEEE 802.3, as zlib and
// PNG compute it).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string en_base64(std::span<const std::uint8_t> octets);
// The bytes back; none when the text is not base64 as en_base64 writes it:
// a length that is not a multiple of 4, a character outside the alphabet,
// padding other than at the end, or bits left over in the last character.
std::optional<std::vector<std::uint8_t>> depuis_base64(std::string_view texte);

std::uint32_t crc32(std::span<const std::uint8_t> octets);
