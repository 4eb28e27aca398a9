#include "plot/number_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/float_errors.h"
#include "plot/powers_of_ten.h"

namespace plot {

namespace {

// Exponent digits beyond this only make the text more surely out of range;
// capping keeps the exponent arithmetic from overflowing.
constexpr int64_t ExponentCap = int64_t{1} << 52;

bool IsDigit(char c) { return '0' <= c && c <= '9'; }
int DigitValue(char c) { return c - '0'; }

int32_t OneBased(size_t index) {
  constexpr size_t Largest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::min(index + 1, Largest));
}

// Walks the text once, left to right, keeping what has been read so far.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  ParseResult Read();

 private:
  bool AtEnd() const { return index_ == text_.size(); }
  char Current() const { return text_[index_]; }
  bool Accept(char wanted);
  int64_t AccumulateDigits();
  bool ReadExponent();
  ParseResult Failure() const { return {digits_, OneBased(index_)}; }
  Extended Scaled() const;

  std::string_view text_;
  size_t index_ = 0;
  bool negative_ = false;
  Extended digits_ = 0.0;
  int64_t fractionDigits_ = 0;
  int64_t exponent_ = 0;
};

bool Reader::Accept(char wanted) {
  if (AtEnd() || Current() != wanted) return false;
  ++index_;
  return true;
}

// Appends the digits at the cursor to the accumulated value and returns how
// many there were.
int64_t Reader::AccumulateDigits() {
  const size_t start = index_;
  for (; !AtEnd() && IsDigit(Current()); ++index_) {
    digits_ = digits_ * 10 + DigitValue(Current());
    if (IsInf(digits_)) throw EOverflow();
  }
  return static_cast<int64_t>(index_ - start);
}

// Reads "e"/"E", a sign and at least one digit; false leaves the cursor on
// the character that does not fit.
bool Reader::ReadExponent() {
  bool negativeExponent = false;
  if (Accept('-'))
    negativeExponent = true;
  else
    Accept('+');
  if (AtEnd() || !IsDigit(Current())) return false;
  for (; !AtEnd() && IsDigit(Current()); ++index_)
    exponent_ = std::min(exponent_ * 10 + DigitValue(Current()), ExponentCap);
  if (negativeExponent) exponent_ = -exponent_;
  return true;
}

ParseResult Reader::Read() {
  if (text_.empty()) return {0.0, 1};
  while (Accept(' ')) {
  }
  if (Accept('-'))
    negative_ = true;
  else
    Accept('+');
  if (AtEnd()) return {0.0, OneBased(index_)};

  AccumulateDigits();
  if (Accept('.')) fractionDigits_ = AccumulateDigits();
  if ((Accept('E') || Accept('e')) && !ReadExponent()) return Failure();
  if (!AtEnd()) return Failure();

  const Extended value = Scaled();
  return {negative_ ? -value : value, 0};
}

Extended Reader::Scaled() const {
  const int64_t n = exponent_ - fractionDigits_;
  const int64_t m = n < 0 ? -n : n;
  Extended value = digits_;

  if (m >= MaxScaleExponent) {
    // Beyond every table: no non-zero value survives the scaling.
    if (value != 0 && n > 0) throw EOverflow();
    return 0.0;
  }

  const auto scale = [&](Extended power) {
    if (n > 0)
      value *= power;
    else
      value /= power;
    if (IsInf(value)) throw EOverflow();
  };
  scale(PowerOfTenUnits(m));
  if (m >= 32 && PowerOfTenThirtyTwos(m) != 1.0) scale(PowerOfTenThirtyTwos(m));
  if (m >= 512) scale(PowerOfTenFiveTwelves(m));
  return value;
}

}  // namespace

ParseResult ParseReal(std::string_view text) { return Reader(text).Read(); }

}  // namespace plot
