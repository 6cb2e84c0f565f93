#include "game/localization/japanese_line_break.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/core/log.hpp"

namespace game {
namespace {

// Word-like runs: &nbsp;, a domain-like word, kanji, hiragana, katakana, ASCII and full-width
// letters and digits.
constexpr const char* kKeywords =
    "(\\&nbsp;|[a-zA-Z0-9]+\\.[a-z]{2,}|[一-龠々〆ヵヶゝ]+|[ぁ-んゝ]+|[ァ-ヴー]+|[a-zA-Z0-9]+|"
    "[ａ-ｚＡ-Ｚ０-９]+)";
// Particles, tried in this order (the first that matches wins). The voiced ones are written as
// the base kana followed by the combining voiced sound mark U+3099.
constexpr const char* kJoshi =
    "(でなければ|について|かしら|くらい|けれと\u3099|なのか|は\u3099かり|なか\u3099ら|ことよ|こそ|"
    "こと|さえ|しか|した|たり|た\u3099け|た\u3099に|た\u3099の|つつ|ても|てよ|て\u3099も|とも|から|"
    "なと\u3099|なり|のて\u3099|のに|ほと\u3099|まて\u3099|もの|やら|より|って|て\u3099|と|な|に|"
    "ね|"
    "の|も|は|は\u3099|へ|や|わ|を|か|か\u3099|さ|し|そ\u3099|て)";
constexpr const char* kPeriods = "([\\.\\,。、！\\!？\\?]+)$";
constexpr const char* kBracketsBegin = "([〈《「『｢（(\\[【〔〚〖〘❮❬❪❨(<{❲❰｛❴])";
constexpr const char* kBracketsEnd = "([〉》」』｣)）\\]】〕〗〙〛}>\\)❩❫❭❯❱❳❵｝])";
constexpr const char* kHiragana = "[ぁ-んゝ]+";

std::unique_ptr<icu::RegexPattern> Compile(const char* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError error;
  std::unique_ptr<icu::RegexPattern> p(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, error, status));
  if (U_FAILURE(status)) {
    engine::Log::Error(std::string("JapaneseLineBreak: bad pattern ") + pattern + ": " +
                       u_errorName(status));
    return nullptr;
  }
  return p;
}

struct Patterns {
  std::unique_ptr<icu::RegexPattern> keywords = Compile(kKeywords);
  std::unique_ptr<icu::RegexPattern> joshi = Compile(kJoshi);
  std::unique_ptr<icu::RegexPattern> periods = Compile(kPeriods);
  std::unique_ptr<icu::RegexPattern> bracketsBegin = Compile(kBracketsBegin);
  std::unique_ptr<icu::RegexPattern> bracketsEnd = Compile(kBracketsEnd);
  std::unique_ptr<icu::RegexPattern> hiragana = Compile(kHiragana);
};

const Patterns& Compiled() {
  static const Patterns patterns;
  return patterns;
}

bool Matches(const icu::RegexPattern* pattern, const icu::UnicodeString& word) {
  if (!pattern) return false;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(word, status));
  return U_SUCCESS(status) && m->find(status) && U_SUCCESS(status);
}

// The pieces of `piece` around the matches of `pattern`, with the captured text as pieces of
// their own.
void SplitInto(const icu::RegexPattern* pattern, const icu::UnicodeString& piece,
               std::vector<icu::UnicodeString>& out) {
  if (!pattern) {
    out.push_back(piece);
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(piece, status));
  // Every match yields at most one field before it and one per group; one more for the rest.
  int32_t capacity = (piece.length() + 1) * (1 + m->groupCount()) + 1;
  std::vector<icu::UnicodeString> fields(static_cast<size_t>(capacity));
  int32_t n = U_SUCCESS(status) ? m->split(piece, fields.data(), capacity, status) : 0;
  if (U_FAILURE(status)) {
    out.push_back(piece);
    return;
  }
  out.insert(out.end(), fields.begin(), fields.begin() + n);
}

std::vector<icu::UnicodeString> SplitAll(const icu::RegexPattern* pattern,
                                         const std::vector<icu::UnicodeString>& pieces) {
  std::vector<icu::UnicodeString> out;
  for (const auto& piece : pieces) SplitInto(pattern, piece, out);
  return out;
}

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

std::vector<std::string> JapaneseLineBreak::Split(std::string_view text) {
  const Patterns& p = Compiled();
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::vector<icu::UnicodeString> pieces{input};
  for (const icu::RegexPattern* pattern :
       {p.keywords.get(), p.joshi.get(), p.bracketsBegin.get(), p.bracketsEnd.get()})
    pieces = SplitAll(pattern, pieces);

  enum class Prev { None, Keyword, BracketBegin, BracketEnd };
  std::vector<icu::UnicodeString> units;
  Prev prev = Prev::None;
  icu::UnicodeString pending;  // opening brackets waiting for the word they belong to
  for (icu::UnicodeString word : pieces) {
    if (word.isEmpty()) continue;
    bool ends = Matches(p.periods.get(), word) || Matches(p.joshi.get(), word);
    if (Matches(p.bracketsBegin.get(), word)) {
      pending += word;
      prev = Prev::BracketBegin;
      continue;
    }
    if (Matches(p.bracketsEnd.get(), word)) {
      // A closing bracket right after an opening one ("「」") keeps both.
      if (prev == Prev::BracketBegin) word = pending + word;
      pending.remove();
      if (units.empty())
        units.push_back(word);
      else
        units.back() += word;
      prev = Prev::BracketEnd;
      continue;
    }
    if (prev == Prev::BracketBegin) {
      word = pending + word;
      pending.remove();
      prev = Prev::None;
    }
    if (!units.empty() && ends && prev == Prev::None) {
      units.back() += word;
      prev = Prev::Keyword;
    } else if ((ends && !units.empty()) ||
               (prev == Prev::Keyword && Matches(p.hiragana.get(), word))) {
      // Closing punctuation and particles join the unit before them, the first one included.
      units.back() += word;
      prev = Prev::None;
    } else {
      units.push_back(word);
      prev = Prev::Keyword;
    }
  }
  // Opening brackets at the very end have no word to join; they are kept as a unit.
  if (!pending.isEmpty()) units.push_back(pending);

  std::vector<std::string> out;
  out.reserve(units.size());
  for (const auto& u : units) out.push_back(ToUtf8(u));
  return out;
}

std::string JapaneseLineBreak::Join(const std::vector<std::string>& units) {
  std::string text;
  for (const auto& u : units) text += u;
  return text;
}

}  // namespace game
