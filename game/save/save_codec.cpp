/*
 * Converts bytes to base64 text and back and hashes bytes to hexadecimal, using OpenSSL's EVP
 * functions. Decoding runs the text through a strict check first, because EVP_DecodeBlock alone
 * accepts surrounding whitespace and does not report how many bytes are fill. The functions share
 * no state.
 */
#include "game/save/save_codec.hpp"

#include <openssl/evp.h>

#include <array>
#include <vector>

namespace game {
namespace {

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

// Number of '=' at the end of a well-formed text, or -1 when the text is not well formed.
int Padding(std::string_view text) {
  if (text.size() % 4 != 0) return -1;
  int pad = 0;
  while (pad < 2 && !text.empty() && text[text.size() - 1 - pad] == '=') ++pad;
  // Checks everything before the counted fill, so a third '=' as in "Q===" is rejected here.
  for (size_t i = 0; i + pad < text.size(); ++i)
    if (!IsBase64Char(text[i])) return -1;
  return pad;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // Four characters for each started group of three bytes: 4 bytes give 8 characters.
  // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  int pad = Padding(text);
  if (pad < 0) return std::nullopt;
  if (text.empty()) return std::string();
  std::vector<unsigned char> out(3 * text.size() / 4);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  // "QQ==" decodes to n = 3 with pad = 2, leaving the single byte "A". A failed decode returns -1
  // and is caught here too.
  if (n < pad) return std::nullopt;
  // EVP_DecodeBlock counts the fill characters as zero bytes.
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n - pad));
}

std::string Md5Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so the byte 0x0F becomes "0f" and leading zeros are kept.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace game
