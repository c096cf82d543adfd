/*
 * Turns the text of a save into the content of its file and back. encipherSave puts a 16-byte IV
 * in front of the AES ciphertext and encodes both as one base64 text; decipherSave takes the same
 * steps in reverse and gives nothing as soon as one of them refuses. Both directions run through
 * runCipher with a flag. No state is kept between calls, so the IV has to travel with the content.
 */
#include "common/save_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace tobbelkin {
namespace {

constexpr size_t kIvSize = 16;
constexpr size_t kKeySize = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The AES-256 key is the key text's 32 ASCII characters (the MD5 hex of the pass phrase).
std::array<unsigned char, kKeySize> keyFrom(std::string_view keyText) {
  // Starts as zeros, so a key text under 32 characters leaves the remaining bytes 0, and
  // characters past the 32nd are ignored. The text from md5Hex fills it exactly.
  std::array<unsigned char, kKeySize> key{};
  for (size_t i = 0; i < key.size() && i < keyText.size(); ++i) {
    key[i] = static_cast<unsigned char>(keyText[i]);
  }
  return key;
}

// Runs AES-256-CBC with PKCS#7 padding over `in`; nothing when OpenSSL refuses (a bad
// padding on deciphering).
std::optional<std::string> runCipher(bool encipher, std::string_view keyText,
                                     const unsigned char* iv, std::string_view in) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto key = keyFrom(keyText);
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv, encipher ? 1 : 0) !=
      1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes, so one extra block is always room enough: 20 bytes of plain text
  // become 32 of ciphertext in a buffer of 36.
  std::string out(in.size() + kIvSize, '\0');
  int written = 0;
  int last = 0;
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                       reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1) {
    return std::nullopt;
  }
  // Update writes whole blocks and Final the last one, so only their sum is the true length. On
  // deciphering it is shorter than the input, as the padding is gone.
  out.resize(static_cast<size_t>(written + last));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a base64 character, or -1 for any other. '=' gives -1 too, which is how
// base64Decode refuses padding in the wrong place.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0x4f becomes "4f".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The last group may hold only 1 or 2 bytes; its missing bits stay 0 and '=' fills its places.
    // "Ab" is 0x416200, split into 16, 22, 8, so it gives "QWI=".
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  // Tolerate a trailing line break (a file saved by an editor), nothing else.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool lastQuad = i + 4 == text.size();
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // '=' may stand only in the last two places of the last group. Once one is seen, nothing but
      // '=' may follow: "QQ=A" is refused by the padding test below.
      if (c == '=' && lastQuad && k >= 2) {
        v[k] = 0;
        ++padding;
      } else if (padding > 0 || (v[k] = base64Value(c)) < 0) {
        return std::nullopt;
      }
    }
    const unsigned bits =
        (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out += static_cast<char>((bits >> 16) & 255);
    // Each '=' stands for one byte fewer: "QWI=" has one and gives the two bytes of "Ab".
    if (padding < 2) out += static_cast<char>((bits >> 8) & 255);
    if (padding < 1) out += static_cast<char>(bits & 255);
  }
  return out;
}

std::string encipherSave(std::string_view plain, std::string_view keyText) {
  // A fresh random IV per save, stored in front of the ciphertext.
  unsigned char iv[kIvSize];
  if (RAND_bytes(iv, sizeof iv) != 1) {
    for (auto& b : iv) b = 0;
  }
  const auto cipher = runCipher(true, keyText, iv, plain);
  std::string bytes(reinterpret_cast<const char*>(iv), kIvSize);
  bytes += cipher.value_or(std::string());
  return base64Encode(bytes);
}

std::optional<std::string> decipherSave(std::string_view fileContent, std::string_view keyText) {
  const auto bytes = base64Decode(fileContent);
  // The shortest valid content is the IV plus one block, 32 bytes, since even an empty plain text
  // is padded to a full block.
  if (!bytes || bytes->size() < 2 * kIvSize || bytes->size() % kIvSize != 0) return std::nullopt;
  const auto* iv = reinterpret_cast<const unsigned char*>(bytes->data());
  // A wrong key can by chance leave a valid padding, so a result here is not yet a record;
  // decodeSave still checks the JSON.
  return runCipher(false, keyText, iv, std::string_view(*bytes).substr(kIvSize));
}

}  // namespace tobbelkin
