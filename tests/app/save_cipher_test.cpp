// The save file's encoding: MD5 key text, base64, AES-256-CBC.
#include "common/save_cipher.h"

#include <gtest/gtest.h>

#include "common/json_object.h"

namespace tobbelkin {
namespace {

TEST(SaveCipher, Md5HexIsLowercaseHex) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(SaveCipher, Base64RoundTripsAndRejectsOtherText) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // The inputs cover two, one and no padding characters, plus a text of two full groups.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(base64Encode(c.plain), c.encoded);
    EXPECT_EQ(base64Decode(c.encoded), std::string(c.plain));
  }
  // A line break at the end is tolerated, while the space inside a group in the list below is not.
  EXPECT_EQ(base64Decode("Zm9v\n"), std::string("foo"));
  // In order: a length that is no multiple of four, padding before data, a single character
  // carrying only 6 bits, a foreign character, data after padding, a space inside.
  for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9v"}) {
    EXPECT_FALSE(base64Decode(bad)) << bad;
  }
}

TEST(SaveCipher, AContentDeciphersOnlyWithItsKey) {
  const std::string key = md5Hex("pass phrase");
  const std::string plain = R"({"savever":1.42,"starts":3})";
  const std::string content = encipherSave(plain, key);
  EXPECT_EQ(content.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(decipherSave(content, key), plain);
  // CBC has no integrity check, so a wrong key may yield garbage instead of a failure; both
  // outcomes are accepted, just not the plain text.
  const auto wrong = decipherSave(content, md5Hex("another phrase"));
  EXPECT_TRUE(!wrong || *wrong != plain);
  EXPECT_FALSE(decipherSave("not a save file", key));
  // Valid base64, but its 5 bytes are less than one 16-byte AES block.
  EXPECT_FALSE(decipherSave(base64Encode("short"), key));
  EXPECT_FALSE(decipherSave("", key));
}

TEST(JsonObject, OnlyObjectsOfSaneDepthAndValidTextAreRead) {
  EXPECT_TRUE(parseJsonObject(R"({"a":[1,{"b":2}]})").is_object());
  // The array and the number are valid JSON but not objects. The text with 40 bracket pairs is
  // well formed too, and is refused for its depth of 41; the bytes ff and fe never occur in UTF-8.
  for (const std::string& bad : std::vector<std::string>{
           std::string("[1,2]"), std::string("12"), std::string("{\"a\":"), std::string(""),
           std::string(100000, '['), "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}",
           std::string("{\"a\":\"\xff\xfe\"}")}) {
    EXPECT_TRUE(parseJsonObject(bad).is_null()) << bad.substr(0, 40);
  }
  // Brackets inside strings do not count as nesting.
  EXPECT_TRUE(parseJsonObject("{\"a\":\"" + std::string(100, '[') + "\\\"\"}").is_object());
}

}  // namespace
}  // namespace tobbelkin
