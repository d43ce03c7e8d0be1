#include "graphics/flat_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace graphics {
namespace {

struct Code {
  std::uint32_t bits;    // already in the order the stream sends them
  std::uint32_t length;  // in bits
};

constexpr std::uint32_t Reversed(std::uint32_t code, std::uint32_t length) {
  std::uint32_t r = 0;
  for (std::uint32_t i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
  return r;
}

// The fixed literal/length code: Huffman codes go out most significant bit
// first, extra bits least significant first.
constexpr Code FixedSymbol(std::uint32_t symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<Code, 286> kSymbols = [] {
  std::array<Code, 286> table{};
  for (std::uint32_t s = 0; s < table.size(); ++s) table[s] = FixedSymbol(s);
  return table;
}();
constexpr std::uint32_t kEndOfBlock = 256;

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxDistance = 32768;

// A length or distance as the stream codes it: a symbol and extra bits.
struct Coded {
  std::uint16_t symbol;
  std::uint8_t extraBits;
  std::uint16_t extra;
};

// The length symbol (257 to 285) of every match length.
constexpr std::array<Coded, kMaxMatch + 1> kLengths = [] {
  constexpr std::uint16_t base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr std::uint8_t extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  std::array<Coded, kMaxMatch + 1> table{};
  for (int length = kMinMatch; length <= kMaxMatch; ++length) {
    int i = 28;
    while (base[i] > length) --i;
    table[length] = {static_cast<std::uint16_t>(257 + i), extra[i],
                     static_cast<std::uint16_t>(length - base[i])};
  }
  return table;
}();

Coded DistanceCode(int distance) {
  int code = distance - 1, extra = 0, base = distance;
  if (distance > 4) {
    // Codes 4 and up come in pairs per power of two.
    const int bits = std::bit_width(static_cast<unsigned>(distance - 1)) - 1;  // >= 2
    extra = bits - 1;
    const int half = ((distance - 1) >> extra) & 1;
    code = 2 * bits + half;
    base = (1 << bits) + half * (1 << extra) + 1;
  }
  return {static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(extra),
          static_cast<std::uint16_t>(distance - base)};
}

constexpr int kLiteralSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kLengthSymbols = 19;  // of the code that codes the code lengths

// Huffman code lengths for `freq`, none longer than `limit`. A lone used
// symbol gets a partner, so that every code is complete.
void CodeLengths(const std::uint32_t* freq, int n, int limit, std::uint8_t* lengths) {
  std::vector<std::uint32_t> weight(freq, freq + n);
  std::vector<int> leaves;
  for (int i = 0; i < n; ++i) {
    if (weight[static_cast<size_t>(i)] > 0) leaves.push_back(i);
  }
  std::fill(lengths, lengths + n, 0);
  if (leaves.empty()) return;
  if (leaves.size() == 1) {
    const int partner = leaves[0] == 0 ? 1 : 0;
    weight[static_cast<size_t>(partner)] = 1;
    leaves.push_back(partner);
  }
  const size_t m = leaves.size();
  std::vector<std::uint64_t> w(2 * m - 1);
  std::vector<size_t> parent(2 * m - 1);
  std::vector<int> depth(2 * m - 1);
  for (;;) {
    std::sort(leaves.begin(), leaves.end(), [&](int a, int b) {
      const auto wa = weight[static_cast<size_t>(a)], wb = weight[static_cast<size_t>(b)];
      return wa != wb ? wa < wb : a < b;
    });
    for (size_t k = 0; k < m; ++k) w[k] = weight[static_cast<size_t>(leaves[k])];
    // Two queues: the sorted leaves, and the inner nodes in the order made
    // (which is their order of weight).
    size_t leaf = 0, inner = m;
    auto take = [&](size_t next) {
      if (leaf < m && (inner >= next || w[leaf] <= w[inner])) return leaf++;
      return inner++;
    };
    for (size_t next = m; next < 2 * m - 1; ++next) {
      const size_t a = take(next);
      const size_t b = take(next);
      w[next] = w[a] + w[b];
      parent[a] = parent[b] = next;
    }
    depth[2 * m - 2] = 0;
    int deepest = 0;
    for (size_t k = 2 * m - 2; k-- > 0;) {
      depth[k] = depth[parent[k]] + 1;
      deepest = std::max(deepest, depth[k]);
    }
    if (deepest <= limit) {
      for (size_t k = 0; k < m; ++k) {
        lengths[leaves[k]] = static_cast<std::uint8_t>(depth[k]);
      }
      return;
    }
    // Too deep: flatten the weights and build again.
    for (int i : leaves) {
      auto& v = weight[static_cast<size_t>(i)];
      v = (v + 1) / 2;
    }
  }
}

// The canonical codes of code lengths, bit-reversed for sending.
void CanonicalCodes(const std::uint8_t* lengths, int n, Code* codes) {
  int count[16] = {};
  for (int i = 0; i < n; ++i) ++count[lengths[i]];
  count[0] = 0;
  std::uint32_t next[16] = {};
  std::uint32_t code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = (code + static_cast<std::uint32_t>(count[bits - 1])) << 1;
    next[bits] = code;
  }
  for (int i = 0; i < n; ++i) {
    const std::uint32_t length = lengths[i];
    codes[i] = length ? Code{Reversed(next[length]++, length), length} : Code{0, 0};
  }
}

// Bits least significant first, gathered in a 64-bit word that is stored
// whole after every code and advanced by the bytes it completed: no branch
// per code. A code may be up to 56 bits long; the buffer is sized by the
// caller for the worst case, with 8 bytes to spare for the last store.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}
  void Put(std::uint64_t bits, std::uint32_t length) {
    pending_ |= bits << count_;
    count_ += length;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out_, &pending_, sizeof pending_);
    } else {
      for (int i = 0; i < 8; ++i) out_[i] = static_cast<std::uint8_t>(pending_ >> (8 * i));
    }
    const std::uint32_t bytes = count_ >> 3;
    out_ += bytes;
    pending_ = bytes ? pending_ >> (8 * bytes) : pending_;
    count_ &= 7;
  }
  // Pads to a whole byte and returns the end of the stream.
  std::uint8_t* Finish() {
    if (count_ > 0) *out_++ = static_cast<std::uint8_t>(pending_);
    pending_ = 0;
    count_ = 0;
    return out_;
  }

 private:
  std::uint8_t* out_;
  std::uint64_t pending_ = 0;
  std::uint32_t count_ = 0;
};

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Index of the first differing byte in a nonzero XOR of two loads.
int FirstDifference(std::uint64_t x) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(x) / 8;
  return std::countl_zero(x) / 8;
}

// Bytes from `a` on that equal those from `b`, at most `limit`.
int CommonLength(const std::uint8_t* a, const std::uint8_t* b, int limit) {
  int n = 0;
  for (; n + 8 <= limit; n += 8) {
    const std::uint64_t x = Load8(a + n) ^ Load8(b + n);
    if (x) return n + FirstDifference(x);
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Bytes from `a` on that equal `value`, at most `limit`.
int RunLength(const std::uint8_t* a, std::uint8_t value, int limit) {
  const std::uint64_t pattern = 0x0101010101010101ull * value;
  int n = 0;
  for (; n + 8 <= limit; n += 8) {
    const std::uint64_t x = Load8(a + n) ^ pattern;
    if (x) return n + FirstDifference(x);
  }
  while (n < limit && a[n] == value) ++n;
  return n;
}

constexpr std::uint32_t kAdlerModulus = 65521;

// Sums of `chunks` chunks of 16 bytes, from which Adler-32 follows: all the
// bytes, the running total summed after each chunk, and each byte weighted
// by its place in its chunk; every byte is ORed into `seen`. Callers keep
// `chunks` at most 1024, so that no 32-bit lane overflows.
struct ChunkSums {
  std::uint64_t bytes = 0, running = 0, weighted = 0;
};

#if defined(__SSE2__)
ChunkSums SumChunks(const std::uint8_t* p, size_t chunks, std::uint8_t& seen) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  const __m128i high = _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15);
  __m128i total = zero, running = zero, weighted = zero, bits = zero;
  for (size_t c = 0; c < chunks; ++c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * c));
    total = _mm_add_epi32(total, _mm_sad_epu8(v, zero));
    running = _mm_add_epi32(running, total);
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), low));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), high));
    bits = _mm_or_si128(bits, v);
  }
  std::uint32_t t[4], r[4], w[4];
  std::uint8_t o[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), total);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(r), running);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(w), weighted);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), bits);
  ChunkSums sums;
  for (int i = 0; i < 4; ++i) {
    sums.bytes += t[i];
    sums.running += r[i];
    sums.weighted += w[i];
  }
  for (std::uint8_t v : o) seen |= v;
  return sums;
}
#else
ChunkSums SumChunks(const std::uint8_t* p, size_t chunks, std::uint8_t& seen) {
  std::uint32_t lane[16] = {}, running[16] = {};
  std::uint8_t bits[16] = {};
  for (size_t c = 0; c < chunks; ++c) {
    for (int l = 0; l < 16; ++l) {
      const std::uint8_t v = p[16 * c + static_cast<size_t>(l)];
      lane[l] += v;
      bits[l] |= v;
      running[l] += lane[l];
    }
  }
  ChunkSums sums;
  for (int l = 0; l < 16; ++l) {
    sums.bytes += lane[l];
    sums.running += running[l];
    sums.weighted += static_cast<std::uint64_t>(l) * lane[l];
    seen |= bits[l];
  }
  return sums;
}
#endif

// Adler-32 continued over `n` bytes, with every byte ORed into `seen`.
void Adler(const std::uint8_t* p, size_t n, std::uint32_t& a, std::uint32_t& b,
           std::uint8_t& seen) {
  constexpr size_t kBlock = 16384;
  while (n > 0) {
    const size_t take = std::min(n, kBlock);
    const size_t chunks = take / 16;
    const ChunkSums sums = SumChunks(p, chunks, seen);
    // Byte j of the chunks adds (16 * chunks - j) times itself to b.
    std::uint64_t sa = a, sb = b;
    sb += 16 * chunks * sa + 16 * sums.running - sums.weighted;
    sa += sums.bytes;
    for (size_t i = 16 * chunks; i < take; ++i) {
      sa += p[i];
      seen |= p[i];
      sb += sa;
    }
    a = static_cast<std::uint32_t>(sa % kAdlerModulus);
    b = static_cast<std::uint32_t>(sb % kAdlerModulus);
    p += take;
    n -= take;
  }
}

// Room a frame of this size needs, but for the last store of the bits.
size_t MaxStreamSizeOf(int width, int height) {
  // The block is coded with the fixed codes unless its own codes come out
  // shorter. With the fixed codes a literal costs at most 9 bits, the
  // dearest match (3 bytes, farthest distance) 25. Slack for the header,
  // the block end and the checksum.
  const size_t bytes = static_cast<size_t>(width + 1) * static_cast<size_t>(height);
  return bytes + bytes / 8 + 64;
}

// Tokens of the first pass: a literal byte, or a match of a length reaching
// back one row (kRepeat) or one byte.
constexpr std::uint16_t kMatch = 0x8000;
constexpr std::uint16_t kRepeat = 0x4000;
constexpr std::uint16_t kTokenValue = 0x01FF;

constexpr std::array<Code, kDistanceSymbols> kFixedDistances = [] {
  std::array<Code, kDistanceSymbols> table{};
  for (std::uint32_t c = 0; c < table.size(); ++c) table[c] = {Reversed(c, 5), 5};
  return table;
}();

// The code lengths of a block's own codes, as the block header sends them:
// run-length coded with symbols 16 (repeat the last 3 to 6 times), 17 (3 to
// 10 zeros) and 18 (11 to 138 zeros), themselves Huffman coded.
struct BlockHeader {
  int literals = 257, distances = 1, lengthCodes = 4;
  std::uint8_t lengthLengths[kLengthSymbols] = {};
  std::vector<std::pair<std::uint8_t, std::uint8_t>> runs;  // symbol, extra
  std::uint64_t bits = 0;
};

constexpr std::uint8_t kLengthOrder[kLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr std::uint8_t kRunExtraBits[kLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                        0, 0, 0, 0, 0, 0, 2, 3, 7};

BlockHeader MakeHeader(const std::uint8_t* litLengths, const std::uint8_t* distLengths) {
  BlockHeader h;
  h.literals = kLiteralSymbols;
  while (h.literals > 257 && litLengths[h.literals - 1] == 0) --h.literals;
  h.distances = kDistanceSymbols;
  while (h.distances > 1 && distLengths[h.distances - 1] == 0) --h.distances;
  std::vector<std::uint8_t> all(litLengths, litLengths + h.literals);
  all.insert(all.end(), distLengths, distLengths + h.distances);
  std::uint32_t freq[kLengthSymbols] = {};
  auto emit = [&](int symbol, int extra) {
    h.runs.emplace_back(static_cast<std::uint8_t>(symbol), static_cast<std::uint8_t>(extra));
    ++freq[symbol];
  };
  for (size_t i = 0; i < all.size();) {
    const std::uint8_t v = all[i];
    size_t run = 1;
    while (i + run < all.size() && all[i + run] == v) ++run;
    size_t left = run;
    if (v == 0) {
      while (left >= 11) {
        const size_t n = std::min<size_t>(left, 138);
        emit(18, static_cast<int>(n - 11));
        left -= n;
      }
      if (left >= 3) {
        emit(17, static_cast<int>(left - 3));
        left = 0;
      }
    } else {
      emit(v, 0);
      --left;
      while (left >= 3) {
        const size_t n = std::min<size_t>(left, 6);
        emit(16, static_cast<int>(n - 3));
        left -= n;
      }
    }
    for (; left > 0; --left) emit(v, 0);
    i += run;
  }
  CodeLengths(freq, kLengthSymbols, 7, h.lengthLengths);
  h.lengthCodes = kLengthSymbols;
  while (h.lengthCodes > 4 && h.lengthLengths[kLengthOrder[h.lengthCodes - 1]] == 0) {
    --h.lengthCodes;
  }
  h.bits = 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(h.lengthCodes);
  for (const auto& [symbol, extra] : h.runs)
    h.bits += h.lengthLengths[symbol] + kRunExtraBits[symbol];
  return h;
}

}  // namespace

std::size_t FlatDeflateBound(int width, int height) { return MaxStreamSizeOf(width, height) + 8; }

std::size_t FlatDeflate::Encode(const std::uint8_t* pixels, int width, int height,
                                std::uint8_t* out, std::uint8_t& seen) {
  std::vector<std::uint16_t>& tokens = tokens_;
  seen = 0;
  const Coded run = DistanceCode(1);
  const int rowDistance = width + 1;
  const bool repeats = rowDistance <= kMaxDistance;
  const Coded repeat = repeats ? DistanceCode(rowDistance) : run;
  std::uint32_t litFreq[kLiteralSymbols] = {}, distFreq[kDistanceSymbols] = {};
  tokens.resize(static_cast<size_t>(rowDistance) * static_cast<size_t>(height));
  std::uint16_t* token = tokens.data();
  auto literal = [&](std::uint8_t value) {
    *token++ = value;
    ++litFreq[value];
  };
  auto match = [&](int length, bool up) {
    *token++ = static_cast<std::uint16_t>(kMatch | (up ? kRepeat : 0) | length);
    ++litFreq[kLengths[static_cast<size_t>(length)].symbol];
    ++distFreq[(up ? repeat : run).symbol];
  };
  std::uint32_t adlerA = 1, adlerB = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* cur = pixels + static_cast<size_t>(y) * width;
    const std::uint8_t* above = repeats && y > 0 ? cur - width : nullptr;
    adlerB = (adlerB + adlerA) % kAdlerModulus;  // the filter byte
    Adler(cur, static_cast<size_t>(width), adlerA, adlerB, seen);
    // The filter byte, with the start of the row when that repeats the row
    // above (whose filter byte is 0 as well).
    int x = 0;
    const int same = above ? CommonLength(cur, above, std::min(width, kMaxMatch - 1)) : 0;
    if (same + 1 >= kMinMatch) {
      match(same + 1, true);
      x = same;
    } else {
      literal(0);
    }
    while (x < width) {
      const std::uint8_t value = cur[x];
      const std::uint8_t before = x > 0 ? cur[x - 1] : 0;
      const bool up = above && above[x] == value;
      if (!up && value != before) {  // starts neither a repeat nor a run
        literal(value);
        ++x;
        continue;
      }
      const int limit = std::min(width - x, kMaxMatch);
      const int vertical = up ? CommonLength(cur + x, above + x, limit) : 0;
      int length = vertical;
      bool fromAbove = true;
      if (vertical < limit && value == before) {
        const int horizontal = RunLength(cur + x, before, limit);
        if (horizontal > vertical) {
          length = horizontal;
          fromAbove = false;
        }
      }
      if (length >= kMinMatch) {
        match(length, fromAbove);
        x += length;
      } else {
        literal(value);
        ++x;
      }
    }
  }
  ++litFreq[kEndOfBlock];

  // The block's own codes where they beat the fixed ones (extra bits cost
  // the same either way).
  std::uint8_t litLengths[kLiteralSymbols], distLengths[kDistanceSymbols];
  CodeLengths(litFreq, kLiteralSymbols, 15, litLengths);
  CodeLengths(distFreq, kDistanceSymbols, 15, distLengths);
  const BlockHeader header = MakeHeader(litLengths, distLengths);
  std::uint64_t ownBits = header.bits, fixedBits = 0;
  for (int i = 0; i < kLiteralSymbols; ++i) {
    ownBits += static_cast<std::uint64_t>(litFreq[i]) * litLengths[i];
    fixedBits += static_cast<std::uint64_t>(litFreq[i]) * kSymbols[static_cast<size_t>(i)].length;
  }
  for (int i = 0; i < kDistanceSymbols; ++i) {
    ownBits += static_cast<std::uint64_t>(distFreq[i]) * distLengths[i];
    fixedBits += static_cast<std::uint64_t>(distFreq[i]) * 5;
  }

  out[0] = 0x78;  // deflate, 32 KiB window
  out[1] = 0x01;  // fastest; header check bits
  BitWriter bits(out + 2);
  Code ownLit[kLiteralSymbols], ownDist[kDistanceSymbols];
  const Code* lit = kSymbols.data();
  const Code* dist = kFixedDistances.data();
  if (ownBits < fixedBits) {
    bits.Put(0b101, 3);  // final block, own codes
    bits.Put(static_cast<std::uint32_t>(header.literals - 257), 5);
    bits.Put(static_cast<std::uint32_t>(header.distances - 1), 5);
    bits.Put(static_cast<std::uint32_t>(header.lengthCodes - 4), 4);
    for (int i = 0; i < header.lengthCodes; ++i) {
      bits.Put(header.lengthLengths[kLengthOrder[i]], 3);
    }
    Code lengthCodes[kLengthSymbols];
    CanonicalCodes(header.lengthLengths, kLengthSymbols, lengthCodes);
    for (const auto& [symbol, extra] : header.runs) {
      const Code& c = lengthCodes[symbol];
      bits.Put(c.bits | static_cast<std::uint32_t>(extra) << c.length,
               c.length + kRunExtraBits[symbol]);
    }
    CanonicalCodes(litLengths, kLiteralSymbols, ownLit);
    CanonicalCodes(distLengths, kDistanceSymbols, ownDist);
    lit = ownLit;
    dist = ownDist;
  } else {
    bits.Put(0b011, 3);  // final block, fixed codes
  }
  for (const std::uint16_t* t = tokens.data(); t != token; ++t) {
    if (!(*t & kMatch)) {
      bits.Put(lit[*t].bits, lit[*t].length);
      continue;
    }
    // Length and distance in one go: at most 15 + 5 + 15 + 13 bits.
    const Coded& l = kLengths[*t & kTokenValue];
    const Code& lc = lit[l.symbol];
    const Coded& d = (*t & kRepeat) ? repeat : run;
    const Code& dc = dist[d.symbol];
    const std::uint32_t lengthBits = lc.length + l.extraBits;
    const std::uint64_t code = lc.bits | static_cast<std::uint64_t>(l.extra) << lc.length |
                               (dc.bits | static_cast<std::uint64_t>(d.extra) << dc.length)
                                   << lengthBits;
    bits.Put(code, lengthBits + dc.length + d.extraBits);
  }
  bits.Put(lit[kEndOfBlock].bits, lit[kEndOfBlock].length);
  std::uint8_t* tail = bits.Finish();
  const std::uint32_t adler = adlerB << 16 | adlerA;
  for (int i = 0; i < 4; ++i) *tail++ = static_cast<std::uint8_t>(adler >> (24 - 8 * i));
  return static_cast<size_t>(tail - out);
}

}  // namespace graphics
