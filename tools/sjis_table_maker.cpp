// Build-time tool: asks glibc's iconv how every Shift-JIS (CP932) code reads and how every
// Unicode character is written, and writes the answers as C++ tables, so that the game converts
// alike on every platform, whatever its C library offers.
//
//   sjis_table_maker <out.cpp>

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sjis_table.h"

namespace {

using qv::sjis_table::kNone;

struct Answer {
  bool ok = false;
  int error = 0;        // errno when not ok
  size_t consumed = 0;  // input bytes taken
  std::string output;
};

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // One whole conversion of `input` from a fresh state.
  Answer convert(const std::string& input) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    Answer answer;
    answer.ok = iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    answer.error = answer.ok ? 0 : errno;
    answer.consumed = input.size() - inLeft;
    answer.output.assign(buffer, static_cast<size_t>(out - buffer));
    return answer;
  }

 private:
  iconv_t cd_;
};

uint32_t littleEndianWord(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::string littleEndianBytes(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}

bool fail(const std::string& message) {
  std::fprintf(stderr, "sjis_table_maker: %s\n", message.c_str());
  return false;
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

struct Tables {
  std::vector<uint16_t> single = std::vector<uint16_t>(256, kNone);
  std::vector<uint16_t> pairs = std::vector<uint16_t>(qv::sjis_table::kPairCount, kNone);
  std::vector<uint32_t> writable;
  std::vector<uint32_t> writtenAs;
};

// Reading: a byte that is not a lead byte is one character or none; a lead byte with any second
// byte is one character of two bytes, or iconv stops at the lead byte. The game's decoder relies
// on exactly this, so anything else stops the build.
bool readDecoding(Converter& decoder, Tables& tables) {
  for (int b = 0; b < 256; ++b) {
    const Answer a = decoder.convert(std::string(1, static_cast<char>(b)));
    const bool lead = qv::isLeadByte(static_cast<uint8_t>(b));
    if (lead) {
      if (a.ok || a.error != EINVAL) return fail("lead byte " + hex(b) + " reads alone");
      continue;
    }
    if (!a.ok) {
      if (a.error != EILSEQ || a.consumed != 0) return fail("odd answer for byte " + hex(b));
      continue;
    }
    if (a.output.size() != 4) return fail("byte " + hex(b) + " reads as several characters");
    const uint32_t code = littleEndianWord(a.output, 0);
    if (code >= kNone) return fail("byte " + hex(b) + " reads outside the table's range");
    tables.single[b] = static_cast<uint16_t>(code);
  }
  for (int lead = 0; lead < 256; ++lead) {
    if (!qv::isLeadByte(static_cast<uint8_t>(lead))) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const Answer a = decoder.convert({static_cast<char>(lead), static_cast<char>(trail)});
      const uint16_t pair = static_cast<uint16_t>(lead << 8 | trail);
      const int index = qv::sjis_table::pairIndex(pair);
      if (!a.ok) {
        if (a.error != EILSEQ || a.consumed != 0) return fail("odd answer for " + hex(pair));
        continue;
      }
      if (index < 0) return fail(hex(pair) + " reads, but its second byte is out of range");
      if (a.consumed != 2 || a.output.size() != 4) return fail(hex(pair) + " reads oddly");
      const uint32_t code = littleEndianWord(a.output, 0);
      if (code >= kNone) return fail(hex(pair) + " reads outside the table's range");
      tables.pairs[index] = static_cast<uint16_t>(code);
    }
  }
  return true;
}

// Writing: every Unicode scalar value, one at a time.
bool readEncoding(Converter& encoder, Tables& tables) {
  for (uint32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const Answer a = encoder.convert(littleEndianBytes(code));
    if (!a.ok) continue;
    uint32_t sjis = 0;
    if (a.output.empty()) {
      sjis = kNone;
    } else if (a.output.size() == 1) {
      sjis = static_cast<uint8_t>(a.output[0]);
    } else if (a.output.size() == 2) {
      sjis = static_cast<uint32_t>(static_cast<uint8_t>(a.output[0]) << 8 |
                                   static_cast<uint8_t>(a.output[1]));
      if (!qv::isLeadByte(static_cast<uint8_t>(sjis >> 8)))
        return fail("character " + hex(code) + " is written without a lead byte");
    } else {
      return fail("character " + hex(code) + " is written in " + std::to_string(a.output.size()) +
                  " bytes");
    }
    tables.writable.push_back(code);
    tables.writtenAs.push_back(sjis);
  }
  return true;
}

void writeArray(std::ostringstream& out, const char* type, const char* name,
                const std::vector<uint32_t>& values, int perLine) {
  out << "const " << type << ' ' << name << '[' << values.size() << "] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i % perLine == 0) out << "\n   ";
    out << ' ' << hex(values[i]) << ',';
  }
  out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sjis_table_maker <out.cpp>\n");
    return 2;
  }
  Converter decoder("UCS-4LE", "CP932");
  Converter encoder("CP932", "UCS-4LE");
  if (!decoder.ok() || !encoder.ok()) {
    std::fprintf(stderr, "sjis_table_maker: this iconv has no CP932\n");
    return 1;
  }
  Tables tables;
  if (!readDecoding(decoder, tables) || !readEncoding(encoder, tables)) return 1;

  std::ostringstream out;
  out << "// Generated by sjis_table_maker from glibc's iconv (CP932). Do not edit.\n"
      << "#include \"platform/sjis_table.h\"\n\nnamespace qv::sjis_table {\n\n";
  writeArray(out, "uint16_t", "kSingle", {tables.single.begin(), tables.single.end()}, 12);
  writeArray(out, "uint16_t", "kPairs", {tables.pairs.begin(), tables.pairs.end()}, 12);
  writeArray(out, "uint32_t", "kWritable", tables.writable, 10);
  writeArray(out, "uint16_t", "kWrittenAs", tables.writtenAs, 12);
  out << "const size_t kWritableCount = " << tables.writable.size() << ";\n\n"
      << "}  // namespace qv::sjis_table\n";

  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "sjis_table_maker: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
