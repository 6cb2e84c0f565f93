#include "engine/render/blend.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QQ_FADE_AVX2 1
#endif

namespace engine {
namespace {

// x / 255, rounded, for x up to 255 * 255.
uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

uint32_t Over(uint32_t s, uint32_t d, uint32_t opacity = 255) {
  uint32_t a = opacity == 255 ? s >> 24 : Div255((s >> 24) * opacity);
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t na = 255 - a, out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= Div255((s >> shift & 255) * a + (d >> shift & 255) * na) << shift;
  return out | (a + Div255((d >> 24) * na)) << 24;
}

bool layering = false;  // a LayerBlending exists

// `s` over a layer pixel `d` that may be translucent: the same as Over where `d` is opaque or
// `s` covers it, `s` itself where `d` is empty, else straight-alpha "over", rounded.
uint32_t OverLayer(uint32_t s, uint32_t d, uint32_t opacity = 255) {
  uint32_t a = opacity == 255 ? s >> 24 : Div255((s >> 24) * opacity);
  uint32_t da = d >> 24;
  if (a == 0) return d;
  if (da == 255 || a == 255) return Over(s, d, opacity);
  if (da == 0) return (s & 0xFFFFFF) | a << 24;
  uint32_t dw = Div255(da * (255 - a));  // the layer's share of the result
  uint32_t out = a + dw, rgb = 0;
  for (int shift = 0; shift < 24; shift += 8)
    rgb |= (((s >> shift & 255) * a + (d >> shift & 255) * dw + out / 2) / out) << shift;
  return rgb | out << 24;
}

bool Usable(const SDL_Surface& s) {
  return s.format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(&s) && s.pixels;
}

uint32_t* FrameRow(SDL_Surface& frame, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame.pixels) + y * frame.pitch);
}

#if defined(__SSE2__)
bool Opaque4(__m128i px) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(px, 24), _mm_set1_epi32(255))) == 0xFFFF;
}

// (x + 128) * 257 >> 16 is exactly the scalar Div255 for x up to 255 * 255.
__m128i Div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two opaque source pixels widened to 16-bit lanes, mixed by one weight: d + (s - d) * w / 512
// (w = 512 * opacity / 255 in every lane), rounded down, which is within one level of OverTwo.
__m128i MixTwo(__m128i s16, __m128i d16, __m128i w) {
  __m128i step = _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(s16, d16), 7), w);
  return _mm_add_epi16(d16, step);
}

// Two pixels widened to 16-bit lanes (B G R A each), the source's alpha scaled by `opacity`
// (16-bit lanes, 0..255) when `scaled`: colour s*a + d*(255-a), alpha 255*a + d*(255-a), both
// divided by 255.
__m128i OverTwo(__m128i s16, __m128i d16, bool scaled, __m128i opacity) {
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
  if (scaled) a = Div255(_mm_mullo_epi16(a, opacity));
  __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLanes, s16), _mm_and_si128(alphaLanes, c255));
  return Div255(
      _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a))));
}
#endif

#if defined(QQ_FADE_AVX2)
// An image faded by `opacity` (1..254) over `dst`, eight pixels at a time where the CPU has
// AVX2: the fade of a whole opaque frame is the costliest blend there is. Opaque pixels are
// mixed as d * (127 - k) + s * k over 127 with k = opacity * 127 / 255, within a level of
// OverTwo. Returns how many pixels it did (a multiple of eight). Call it only where HasAvx2()
// holds: the compiler may use AVX2 anywhere in its body.
__attribute__((target("avx2"))) int FadeRowWide(const uint32_t* src, uint32_t* dst, int n,
                                                uint32_t opacity) {
  const __m256i full = _mm256_set1_epi32(255);
  const int k = static_cast<int>((opacity * 127 + 127) / 255);
  // Byte pairs (destination, source) times (127 - k, k), summed per channel.
  const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>((k << 8) | (127 - k)));
  const __m256i by127 = _mm256_set1_epi16(258);  // 32768 / 127, for a rounded division
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i opaque = _mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), full);
    if (_mm256_movemask_epi8(opaque) != -1) {
      for (int j = i; j < i + 8; ++j) dst[j] = Over(src[j], dst[j], opacity);
      continue;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(d, s), weights);
    __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(d, s), weights);
    lo = _mm256_mulhrs_epi16(lo, by127);
    hi = _mm256_mulhrs_epi16(hi, by127);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

bool HasAvx2() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

// OverTwo at full opacity on twice the lanes: four pixels widened to 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i OverFour(__m256i s16, __m256i d16) {
  const __m256i c255 = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xFFFFull << 48));
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  __m256i colour =
      _mm256_or_si256(_mm256_andnot_si256(alphaLanes, s16), _mm256_and_si256(alphaLanes, c255));
  __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(colour, a),
                               _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a)));
  x = _mm256_add_epi16(x, half);
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);  // Div255
}

// BlendRow at full opacity eight pixels at a time, to the bit (an empty pixel keeps the
// ground and an opaque one replaces it, as the sums give). Returns how many pixels it did (a
// multiple of eight); only where HasAvx2() holds.
__attribute__((target("avx2"))) int OverRowWide(const uint32_t* src, uint32_t* dst, int n) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i alpha = _mm256_srli_epi32(s, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = OverFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    __m256i hi = OverFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// BlendColorRow eight pixels at a time, to the bit: (x + 128) * 257 >> 16 is Div255's rounding.
// Returns how many pixels it did (a multiple of eight); only where HasAvx2() holds.
__attribute__((target("avx2"))) int ColorRowWide(uint32_t argb, uint32_t* dst, int n) {
  const uint32_t a = argb >> 24;
  const __m256i share = _mm256_set1_epi64x(
      static_cast<long long>(uint64_t{255 * a} << 48 | uint64_t{(argb >> 16 & 255) * a} << 32 |
                             uint64_t{(argb >> 8 & 255) * a} << 16 | uint64_t{(argb & 255) * a}));
  const __m256i weight = _mm256_set1_epi16(static_cast<short>(255 - a));
  const __m256i half = _mm256_set1_epi16(128), by257 = _mm256_set1_epi16(257);
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), weight), share);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), weight), share);
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, half), by257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, half), by257);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}
#endif

// Rows fetched ahead of the one being drawn: enough to hide the memory's delay behind the
// drawing of a short row.
constexpr int kRowsAhead = 4;

// Addresses as numbers: the first line may start before the surface's memory (a hint never
// faults).
void PrefetchRow(const SDL_Surface& frame, int y, int x0, int x1) {
  const uintptr_t row = reinterpret_cast<uintptr_t>(frame.pixels) +
                        static_cast<uintptr_t>(y) * static_cast<uintptr_t>(frame.pitch);
  const uintptr_t end = row + static_cast<uintptr_t>(x1) * 4;
  for (uintptr_t line = (row + static_cast<uintptr_t>(x0) * 4) & ~uintptr_t{63}; line < end;
       line += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(line), 1, 3);
}

#if defined(QQ_FADE_AVX2)
bool HasAvx512() {
  static const bool available = __builtin_cpu_supports("avx512f");
  return available;
}

// The whole 64-byte lines from `dst` (on a line) in single stores: the processor then writes each
// line without reading it first. Returns how many pixels it did (a multiple of sixteen); only
// where HasAvx512() holds.
__attribute__((target("avx512f"))) int FillLinesWide(uint32_t argb, uint32_t* dst, int n) {
  const __m512i v = _mm512_set1_epi32(static_cast<int>(argb));
  int i = 0;
  for (; i + 16 <= n; i += 16) _mm512_store_si512(dst + i, v);
  return i;
}
#endif

#if defined(__SSE2__)
// Pixels in a row from which a fill may stream its whole cache lines (16 pixels each).
constexpr int kStreamedRow = 64;

// `n` pixels of `dst` set to `argb`, the whole cache lines among them with streaming stores; an
// _mm_sfence() after the last row orders them before what is drawn next.
void StreamRow(uint32_t argb, uint32_t* dst, int n) {
  constexpr int kLine = 16;
  int lead = static_cast<int>((64 - (reinterpret_cast<uintptr_t>(dst) & 63)) & 63) / 4;
  lead = std::min(lead, n);
  std::fill_n(dst, lead, argb);
  dst += lead, n -= lead;
  const __m128i v = _mm_set1_epi32(static_cast<int>(argb));
  for (; n >= kLine; dst += kLine, n -= kLine) {
    auto* line = reinterpret_cast<__m128i*>(dst);
    for (int i = 0; i < 4; ++i) _mm_stream_si128(line + i, v);
  }
  std::fill_n(dst, n, argb);
}
#endif

}  // namespace

LayerBlending::LayerBlending() { layering = true; }
LayerBlending::~LayerBlending() { layering = false; }

void BlendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t opacity) {
  if (opacity == 0) return;
  int i = 0;
#if defined(QQ_FADE_AVX2)
  // The wide paths blend onto opaque pixels only.
  if (HasAvx2() && !layering)
    i = opacity != 255 ? FadeRowWide(src, dst, n, opacity) : OverRowWide(src, dst, n);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i scale = _mm_set1_epi16(opacity);
  const __m128i weight = _mm_set1_epi16(static_cast<int16_t>((opacity * 512 + 127) / 255));
  const bool scaled = opacity != 255;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i alpha = _mm_srli_epi32(s, 24);
    bool opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF;
    if (opaque && !scaled) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    if (!opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    if (layering && !scaled && _mm_movemask_epi8(_mm_cmpeq_epi32(d, zero)) == 0xFFFF) {
      __m128i none = _mm_cmpeq_epi32(alpha, zero);  // an empty layer takes the source as it is
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_andnot_si128(none, s));
      continue;
    }
    if (layering && !Opaque4(d)) {
      for (int j = i; j < i + 4; ++j) dst[j] = OverLayer(src[j], dst[j], opacity);
      continue;
    }
    if (opaque) {  // a faded opaque image: one weight for every pixel
      __m128i lo = MixTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), weight);
      __m128i hi = MixTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), weight);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
      continue;
    }
    __m128i lo = OverTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), scaled, scale);
    __m128i hi = OverTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), scaled, scale);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i)
    dst[i] = layering ? OverLayer(src[i], dst[i], opacity) : Over(src[i], dst[i], opacity);
}

bool BlendImage(const SDL_Surface& image, SDL_Point at, SDL_Surface& frame, const SDL_Rect& clip,
                uint8_t opacity) {
  if (!Usable(image) || !Usable(frame)) return false;
  int x0 = std::max({at.x, clip.x, 0}), y0 = std::max({at.y, clip.y, 0});
  int x1 = std::min({at.x + image.w, clip.x + clip.w, frame.w});
  int y1 = std::min({at.y + image.h, clip.y + clip.h, frame.h});
  for (int y = y0; y < y1; ++y) {
    PrefetchRows(frame, y, y0, y1, x0, x1);
    auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image.pixels) +
                                                 (y - at.y) * image.pitch) +
               (x0 - at.x);
    BlendRow(in, FrameRow(frame, y) + x0, x1 - x0, opacity);
  }
  return true;
}

// The colour's share is worked out once for the row.
void BlendColorRow(uint32_t argb, uint32_t* dst, int n) {
  int i = 0;
#if defined(QQ_FADE_AVX2)
  if (HasAvx2() && !layering) i = ColorRowWide(argb, dst, n);
#endif
#if defined(__SSE2__)
  const uint32_t a = argb >> 24;
  // B G R A lanes of two pixels: colour * a (255 * a for alpha), and the ground's weight.
  const auto lane = [&](int shift) {
    return static_cast<short>((shift == 24 ? 255 : (argb >> shift & 255)) * a);
  };
  const __m128i share =
      _mm_set_epi16(lane(24), lane(16), lane(8), lane(0), lane(24), lane(16), lane(8), lane(0));
  const __m128i weight = _mm_set1_epi16(static_cast<short>(255 - a)), zero = _mm_setzero_si128();
  const auto over = [&](__m128i d16) {
    return Div255(_mm_add_epi16(_mm_mullo_epi16(d16, weight), share));
  };
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    if (layering && _mm_movemask_epi8(_mm_cmpeq_epi32(d, zero)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_set1_epi32(static_cast<int>(argb)));
      continue;
    }
    if (layering && !Opaque4(d)) {
      for (int j = i; j < i + 4; ++j) dst[j] = OverLayer(argb, dst[j]);
      continue;
    }
    __m128i lo = over(_mm_unpacklo_epi8(d, zero)), hi = over(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) dst[i] = layering ? OverLayer(argb, dst[i]) : Over(argb, dst[i]);
}

bool FillPixels(uint32_t argb, const SDL_Rect& box, SDL_Surface& frame, Caching caching) {
  if (!Usable(frame)) return false;
  SDL_Rect whole{0, 0, frame.w, frame.h}, r;
  if (!SDL_IntersectRect(&box, &whole, &r)) return true;
#if defined(__SSE2__)
  if (caching == Caching::Stream && r.w >= kStreamedRow) {
    for (int y = r.y; y < r.y + r.h; ++y) StreamRow(argb, FrameRow(frame, y) + r.x, r.w);
    _mm_sfence();
    return true;
  }
#endif
  for (int y = r.y; y < r.y + r.h; ++y) {
    PrefetchRows(frame, y, r.y, r.y + r.h, r.x, r.x + r.w);
    FillRow(argb, FrameRow(frame, y) + r.x, r.w);
  }
  return true;
}

// A store that fills a whole cache line at once lets the processor skip reading it; stores of
// part of a line, or across two, read it first.
void FillRow(uint32_t argb, uint32_t* dst, int n) {
  int lead = static_cast<int>((64 - (reinterpret_cast<uintptr_t>(dst) & 63)) & 63) / 4;
  lead = std::min(lead, n);
  std::fill_n(dst, lead, argb);
  dst += lead, n -= lead;
  int i = 0;
#if defined(QQ_FADE_AVX2)
  if (HasAvx512()) i = FillLinesWide(argb, dst, n);
#endif
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(argb));
  for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(dst + i), v);
#endif
  std::fill_n(dst + i, n - i, argb);
}

bool BlendFill(uint32_t argb, const SDL_Rect& box, SDL_Surface& frame) {
  if (!Usable(frame)) return false;
  if ((argb >> 24) == 255) return FillPixels(argb, box, frame, Caching::Stream);
  SDL_Rect whole{0, 0, frame.w, frame.h}, r;
  if ((argb >> 24) == 0 || !SDL_IntersectRect(&box, &whole, &r)) return true;
  for (int y = r.y; y < r.y + r.h; ++y) {
    PrefetchRows(frame, y, r.y, r.y + r.h, r.x, r.x + r.w);
    BlendColorRow(argb, FrameRow(frame, y) + r.x, r.w);
  }
  return true;
}

void PrefetchRows(const SDL_Surface& frame, int y, int y0, int y1, int x0, int x1) {
  if (x1 <= x0) return;
  if (y == y0)
    for (int r = y0; r < std::min(y0 + kRowsAhead, y1); ++r) PrefetchRow(frame, r, x0, x1);
  if (y + kRowsAhead < y1) PrefetchRow(frame, y + kRowsAhead, x0, x1);
}

}  // namespace engine
