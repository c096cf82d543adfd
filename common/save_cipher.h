// The save file's encoding: base64 of the AES-256-CBC ciphertext of the record's JSON
// text, keyed from the MD5 hex of the build's pass phrase. OpenSSL's libcrypto.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tobbelkin {

// MD5 digest as 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view text);

// Standard base64 with "=" padding and no line breaks; decode rejects anything else.
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// The file content for `plain` under the key text (the MD5 hex of the pass phrase).
std::string encipherSave(std::string_view plain, std::string_view keyText);
// The plain text back, or nothing when the content is not base64 or does not decipher.
std::optional<std::string> decipherSave(std::string_view fileContent, std::string_view keyText);

}  // namespace tobbelkin
