// The floor under reflection-zy-convert: read a one-port Touchstone file in
// chunks, parse every number with fast_float, and write as many doubles as
// the converter's table has (18 a frequency) with std::to_chars, in CSV.
//   touchstone_floor FILE > OUT

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include <fast_float/fast_float.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: touchstone_floor FILE\n", stderr);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  static char chunk[1 << 16];
  std::string carry;
  std::string out;
  out.reserve(1 << 17);
  double numbers[3];
  auto line = [&](std::string_view text) {
    if (text.empty() || text.front() == '!' || text.front() == '#') return;
    const char* p = text.data();
    const char* const end = p + text.size();
    int count = 0;
    while (p < end && count < 3) {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
      if (p == end) break;
      p = fast_float::from_chars(p, end, numbers[count++]).ptr;
    }
    if (count != 3) return;
    char buffer[32];
    for (int column = 0; column < 18; ++column) {
      // Each column a full-length double, as most of the table's are.
      const double value = column < 3 ? numbers[column] : numbers[1] * column + numbers[2];
      out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
      out += column == 17 ? '\n' : ',';
    }
    if (out.size() >= (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  };
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
    std::string_view bytes(chunk, got);
    for (std::size_t newline; (newline = bytes.find('\n')) != std::string_view::npos;) {
      if (carry.empty()) {
        line(bytes.substr(0, newline));
      } else {
        carry.append(bytes.substr(0, newline));
        line(carry);
        carry.clear();
      }
      bytes.remove_prefix(newline + 1);
    }
    carry.append(bytes);
  }
  line(carry);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fclose(in);
  return 0;
}
