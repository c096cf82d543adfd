/*
 * Encodes a mono signal to MP3 in memory with lame, and writes the result to disk. The encoder is
 * set up, fed the entire signal in one call and flushed, and only then asked for its Info frame,
 * which overwrites the start of the output. Failures found on the way go to tools::fail.
 */
#include "tools/sound/mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "tools/common/generator.h"

namespace tools::sound {

std::vector<uint8_t> encodeMp3(const Signal& s, int kbps) {
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 2);
  lame_set_bWriteVbrTag(lame.get(), 1);  // the Info frame with delay and padding
  // An automatic ID3v2 tag could come before the first frame, while the Info frame is copied to
  // offset 0 below.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) tools::fail("lame rejected its parameters");

  // Clipping in the encoder would add clicks; the generators keep peaks below full scale.
  std::vector<float> pcm(s.samples);
  for (float& x : pcm) x = std::clamp(x, -1.0f, 1.0f);

  // lame's stated worst case for one call is 1.25 bytes per sample plus 7200; the other 16384
  // leave room for the flush.
  std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
  const int n = static_cast<int>(pcm.size());
  int written = lame_encode_buffer_ieee_float(lame.get(), pcm.data(), pcm.data(), n, out.data(),
                                              static_cast<int>(out.size()));
  if (written < 0) tools::fail("lame failed to encode");
  // The encoder still holds samples back; the flush completes the last frame and appends after the
  // bytes already written.
  const int flushed =
      lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) tools::fail("lame failed to flush");
  out.resize(static_cast<std::size_t>(written + flushed));

  // The first frame is a placeholder for the Info frame, which is only known now.
  std::vector<uint8_t> tag(8192);
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  if (tagSize == 0 || tagSize > out.size()) tools::fail("lame gave no Info frame");
  std::copy_n(tag.begin(), tagSize, out.begin());
  return out;
}

void writeMp3(const std::filesystem::path& file, const Signal& s, int kbps) {
  const auto bytes = encodeMp3(s, kbps);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) tools::fail("cannot write " + file.string());
}

}  // namespace tools::sound
