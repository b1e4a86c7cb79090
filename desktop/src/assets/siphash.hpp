// SipHash with c compression and d finalisation rounds, 128-bit output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumaso::assets {

struct Hash128 {
  std::uint64_t h1;  // first half of the output
  std::uint64_t h2;  // second half
};

namespace detail {
// `b` must be 1 to 63; 0 would shift by 64, which is undefined.
constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  constexpr void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
};

// `n` is at most 8, and 0 gives 0. Building the word by shifts makes the result the same on any
// host: bytes 01 02 give 0x0201.
constexpr std::uint64_t load_le(const std::uint8_t* p, std::size_t n) {
  std::uint64_t x = 0;
  for (std::size_t i = 0; i < n; ++i) {
    x |= std::uint64_t{p[i]} << (8 * i);
  }
  return x;
}
}  // namespace detail

template <int C, int D>
constexpr Hash128 siphash128(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> in) {
  // The 0xee here and before finalisation sets the 128-bit variant apart from the 64-bit one.
  detail::SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL ^ 0xee,
                     k0 ^ 0x6c7967656e657261ULL, k1 ^ 0x7465646279746573ULL};
  auto compress = [&s](std::uint64_t m) {
    s.v3 ^= m;
    for (int i = 0; i < C; ++i) {
      s.round();
    }
    s.v0 ^= m;
  };
  const std::size_t whole = in.size() - in.size() % 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    compress(detail::load_le(in.data() + i, 8));
  }
  // Runs even without leftover bytes. For 19 bytes, `whole` is 16, so three tail bytes fill the
  // low end and the length 19 the top byte; a tail of at most seven never reaches it.
  compress(detail::load_le(in.data() + whole, in.size() - whole) |
           (std::uint64_t{in.size() & 0xff} << 56));

  s.v2 ^= 0xee;
  for (int i = 0; i < D; ++i) {
    s.round();
  }
  const std::uint64_t h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  s.v1 ^= 0xdd;
  for (int i = 0; i < D; ++i) {
    s.round();
  }
  return {h1, s.v0 ^ s.v1 ^ s.v2 ^ s.v3};
}

// Stored slots depend on these round counts.
inline Hash128 siphash13_128(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> in) {
  return siphash128<1, 3>(k0, k1, in);
}

}  // namespace lumaso::assets
