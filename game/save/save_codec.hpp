#pragma once
// Encodings of the stored save record: the base64 form and the MD5 tag.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Standard alphabet, '=' fill.
std::string Base64Encode(std::string_view bytes);
// The bytes of a strict standard base64 text (length a multiple of 4, fill only at the end, no
// whitespace); none for any other text.
std::optional<std::string> Base64Decode(std::string_view text);
// MD5 of the bytes as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace game
