// Conversions between UTF-8 and Shift-JIS (the CP932 form) through iconv.
#include "platform/sjis.h"

#include <iconv.h>
#include <cerrno>
#include <stdexcept>

namespace qv {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns false at the first byte it cannot take, leaving `in`
  // and `inLeft` there. `out` receives everything converted so far.
  bool run(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      char* src = const_cast<char*>(in);
      const size_t result = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      in = src;
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (result == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<std::string> tryToSjis(std::string_view utf8) {
  Converter converter("CP932", "UTF-8");
  if (!converter.ok()) return std::nullopt;
  std::string out;
  const char* in = utf8.data();
  size_t left = utf8.size();
  if (!converter.run(in, left, out)) return std::nullopt;
  return out;
}

std::string toSjis(std::string_view utf8) {
  std::optional<std::string> sjis = tryToSjis(utf8);
  if (!sjis) throw std::invalid_argument("text without a Shift-JIS form: " + std::string(utf8));
  return *sjis;
}

std::string sjisToUtf8(std::string_view sjis) {
  Converter converter("UTF-8", "CP932");
  if (!converter.ok()) return std::string(sjis);
  std::string out;
  const char* in = sjis.data();
  size_t left = sjis.size();
  while (!converter.run(in, left, out)) {
    out += "\xEF\xBF\xBD";  // U+FFFD for the byte that does not convert
    ++in;
    --left;
  }
  return out;
}

}  // namespace qv
