// Exact decimal digits of binary fractions: the number formats round from the exact value of a
// single, never from an earlier binary rounding.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// A non-negative whole number in base 10^9 limbs, least significant first. The exact value of
// a single has at most 112 significant digits (the smallest ones carry 5^149), and a point
// halfway between two singles at most 114, so 14 limbs do.
class BigDecimal {
 public:
  explicit BigDecimal(uint32_t value) {
    limbs_[0] = value % kBase;
    limbs_[1] = value / kBase;
    count_ = limbs_[1] != 0 ? 2 : 1;
  }

  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < count_; ++i) {
      const uint64_t t = uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<uint32_t>(t % kBase);
      carry = t / kBase;
    }
    while (carry != 0) {
      limbs_[count_++] = static_cast<uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  void multiplyByPowerOf2(int n) {
    for (; n >= 30; n -= 30) multiply(uint32_t{1} << 30);
    if (n > 0) multiply(uint32_t{1} << n);
  }

  void multiplyByPowerOf5(int n) {
    constexpr uint32_t kFivePow13 = 1220703125;
    for (; n >= 13; n -= 13) multiply(kFivePow13);
    uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    if (rest > 1) multiply(rest);
  }

  // All decimal digits, most significant first, without leading zeros.
  std::string digits() const {
    std::string text = std::to_string(limbs_[count_ - 1]);
    for (int i = count_ - 2; i >= 0; --i) {
      const std::string limb = std::to_string(limbs_[i]);
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  static constexpr uint32_t kBase = 1'000'000'000;
  std::array<uint32_t, 14> limbs_{};
  int count_ = 1;
};

}  // namespace qv
