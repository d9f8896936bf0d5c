// reflection-zy-convert: a Touchstone file's load at every frequency, as a
// CSV or JSON table on standard output.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

#include "convert/rows.h"
#include "core/double_chars.h"
#include "touchstone/touchstone.h"

namespace {

constexpr const char* kUsage =
    "usage: reflection-zy-convert [--zo OHMS] [--port 1|2] [--format csv|json] FILE\n"
    "Writes the load of a Touchstone file (.s1p, .s2p, .ts; FILE - for standard input)\n"
    "at every frequency, one row each, to standard output.\n"
    "  --zo OHMS       the reference of the reflection coefficient (default: the file's R)\n"
    "  --port 1|2      the port of a two-port file (default 1)\n"
    "  --format F      csv (default) or json\n"
    "  --help          this text\n"
    "  --version       the version\n";

int Usage(const std::string& fault) {
  std::fprintf(stderr, "reflection-zy-convert: %s\n%s", fault.c_str(), kUsage);
  return 2;
}

struct Output {
  std::string buffer;
  void Flush() {
    std::fwrite(buffer.data(), 1, buffer.size(), stdout);
    buffer.clear();
  }
};

// Opens argument `index`, the file's name; on Windows by its UTF-16 name,
// which the narrow one may have lost.
std::FILE* OpenFile(const char* name, [[maybe_unused]] int index) {
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide && index < count) {
    std::FILE* file = _wfopen(wide[index], L"rb");
    LocalFree(wide);
    return file;
  }
  if (wide) LocalFree(wide);
#endif
  return std::fopen(name, "rb");
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<double> zo;
  int port = 1;
  rzy::convert::TableFormat format = rzy::convert::TableFormat::Csv;
  const char* file = nullptr;
  int fileIndex = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts("reflection-zy-convert " RZY_DISPLAY_VERSION);
      return 0;
    }
    if (arg == "--zo" || arg == "--port" || arg == "--format") {
      if (i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
      const std::string_view value = argv[++i];
      if (arg == "--zo") {
        double ohms = 0;
        const auto read = rzy::chars::FromChars(value.data(), value.data() + value.size(), ohms);
        if (read.ec != std::errc() || read.ptr != value.data() + value.size() || !(ohms > 0)) {
          return Usage("--zo needs a number of ohms above 0, not '" + std::string(value) + "'");
        }
        zo = ohms;
      } else if (arg == "--port") {
        if (value != "1" && value != "2") return Usage("--port is 1 or 2, not '" + std::string(value) + "'");
        port = value == "1" ? 1 : 2;
      } else {
        if (value != "csv" && value != "json") return Usage("--format is csv or json, not '" + std::string(value) + "'");
        format = value == "csv" ? rzy::convert::TableFormat::Csv : rzy::convert::TableFormat::Json;
      }
      continue;
    }
    if (arg.size() > 1 && arg.front() == '-') return Usage("unknown option '" + std::string(arg) + "'");
    if (file) return Usage("one FILE only");
    file = argv[i];
    fileIndex = i;
  }
  if (!file) return Usage("no FILE given");

  const bool standardInput = std::string_view(file) == "-";
  const char* const name = standardInput ? "stdin" : file;
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::FILE* in = standardInput ? stdin : OpenFile(file, fileIndex);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open: %s\n", name, std::strerror(errno));
    return 1;
  }

  constexpr std::size_t kChunk = 1 << 16;
  Output out;
  out.buffer.reserve(2 * kChunk);
  rzy::convert::RowWriter writer(format, zo);
  writer.Begin(out.buffer);
  rzy::touchstone::Reader reader({standardInput ? 0 : rzy::touchstone::PortsFromName(file), port},
                                 [&](const rzy::touchstone::Point& point) {
                                   writer.Row(point, out.buffer);
                                   if (out.buffer.size() >= kChunk) out.Flush();
                                 });
  static char chunk[kChunk];
  bool readFault = false;
  while (true) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, in);
    if (got > 0 && !reader.Feed(std::string_view(chunk, got))) break;
    if (got < sizeof chunk) {
      readFault = std::ferror(in) != 0;
      break;
    }
  }
  const int readErrno = errno;
  const bool ok = !readFault && !reader.failed() && reader.Finish();
  if (!standardInput) std::fclose(in);
  writer.End(out.buffer);
  out.Flush();
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "reflection-zy-convert: cannot write the table: %s\n", std::strerror(errno));
    return 1;
  }
  if (readFault) {
    std::fprintf(stderr, "%s: cannot read: %s\n", name, std::strerror(readErrno));
    return 1;
  }
  if (!ok) {
    std::fprintf(stderr, "%s:%llu: %s\n", name, static_cast<unsigned long long>(reader.error().line),
                 reader.error().message.c_str());
    return 1;
  }
  return 0;
}
