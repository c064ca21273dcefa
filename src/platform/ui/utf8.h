// UTF-8 text to code points. Labels come from scene files and from the saved state, so a
// malformed sequence must never stop a frame: each bad byte becomes U+FFFD and decoding
// carries on at the next byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorv {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes one code point starting at s[i] and advances i past it (by at least one byte).
char32_t nextCodePoint(std::string_view s, size_t& i);

std::u32string decodeUtf8(std::string_view s);
// True when s is well-formed UTF-8 (no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF).
bool isValidUtf8(std::string_view s);
std::string encodeUtf8(char32_t cp);

}  // namespace zorv
