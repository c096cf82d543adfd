#include "engine/formats/mp3_check.h"

#include <cstdint>

namespace engine::formats {
namespace {

unsigned byteAt(std::string_view b, size_t i) {
  return static_cast<unsigned char>(b[i]);
}
uint32_t be32(std::string_view b, size_t i) {
  return uint32_t(byteAt(b, i)) << 24 | byteAt(b, i + 1) << 16 | byteAt(b, i + 2) << 8 |
         byteAt(b, i + 3);
}

// The CRC-16 LAME keeps (polynomial 0x8005, bits reflected, starting at 0).
uint16_t crc16(std::string_view bytes) {
  uint16_t crc = 0;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// An ID3v2 tag before the first frame: its length, or 0.
size_t id3Length(std::string_view b) {
  if (b.size() < 10 || b.substr(0, 3) != "ID3") return 0;
  return 10 + (size_t(byteAt(b, 6) & 0x7F) << 21 | size_t(byteAt(b, 7) & 0x7F) << 14 |
               size_t(byteAt(b, 8) & 0x7F) << 7 | size_t(byteAt(b, 9) & 0x7F));
}

// The length in bytes of the Layer III frame whose header starts at `at`; 0 when none does.
size_t frameLength(std::string_view b, size_t at) {
  if (at + 4 > b.size() || byteAt(b, at) != 0xFF || (byteAt(b, at + 1) & 0xE0) != 0xE0) return 0;
  const unsigned version = (byteAt(b, at + 1) >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const unsigned layer = (byteAt(b, at + 1) >> 1) & 3;    // 1: Layer III
  const unsigned rate = byteAt(b, at + 2) >> 4, sampling = (byteAt(b, at + 2) >> 2) & 3;
  if (version == 1 || layer != 1 || rate == 0 || rate == 15 || sampling == 3) return 0;
  static constexpr int kKbps[2][15] = {
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},        // MPEG-2, 2.5
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};  // MPEG-1
  static constexpr int kHz[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000},
                                    {44100, 48000, 32000}};
  const bool mpeg1 = version == 3;
  const int hz = kHz[version == 0 ? 0 : version - 1][sampling];
  const size_t padding = (byteAt(b, at + 2) >> 1) & 1;
  return size_t((mpeg1 ? 144 : 72) * kKbps[mpeg1][rate] * 1000 / hz) + padding;
}

}  // namespace

std::string mp3Damage(std::string_view b) {
  if (b.empty()) return "empty";
  const size_t start = id3Length(b);
  const size_t infoLength = frameLength(b, start);
  if (infoLength == 0) return "not an MP3: no frame where its music should begin";
  // Where the Info frame's fields begin: after the frame header and the side information.
  const bool mpeg1 = ((byteAt(b, start + 1) >> 3) & 3) == 3;
  const bool mono = (byteAt(b, start + 3) >> 6) == 3;
  size_t at = start + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  if (at + 8 > b.size()) return "truncated: " + std::to_string(b.size()) + " bytes, not one frame";
  const std::string_view tag = b.substr(at, 4);
  if (tag != "Info" && tag != "Xing") return {};
  const uint32_t flags = be32(b, at + 4);
  at += 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  // LAME's own 36 bytes: its name, ..., the music's length and CRC, then the frame's CRC.
  if (at + 36 > start + infoLength || at + 36 > b.size() || b.substr(at, 4) != "LAME") return {};
  if (crc16(b.substr(start, at + 34 - start)) != (byteAt(b, at + 34) << 8 | byteAt(b, at + 35)))
    return "corrupt: its first frame does not match its checksum";
  const size_t musicLength = be32(b, at + 28);
  if (musicLength < infoLength) return "corrupt: it states no music after its first frame";
  if (b.size() - start < musicLength)
    return "truncated: " + std::to_string(b.size() - start) + " of " + std::to_string(musicLength) +
           " bytes";
  const uint16_t musicCrc = uint16_t(byteAt(b, at + 32) << 8 | byteAt(b, at + 33));
  if (crc16(b.substr(start + infoLength, musicLength - infoLength)) != musicCrc)
    return "corrupt: its frames do not match their checksum";
  return {};
}

}  // namespace engine::formats
