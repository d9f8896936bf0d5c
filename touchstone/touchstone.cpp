#include "touchstone/touchstone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/double_chars.h"

namespace rzy::touchstone {
namespace {

constexpr std::size_t kLongestLine = 65536;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` is `lower` (given in lower case), in any case.
bool Is(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lower[i]) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The next blank-separated token of `text`, taken off its front; empty at the end.
std::string_view NextToken(std::string_view& text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view token = text.substr(begin, end - begin);
  text.remove_prefix(end);
  return token;
}

std::string Quoted(std::string_view token) {
  constexpr std::size_t kShown = 40;
  std::string text = "'";
  text.append(token.substr(0, kShown));
  if (token.size() > kShown) text += "...";
  return text + "'";
}

// cos and sin of an angle in degrees, exact at multiples of 90.
std::complex<double> Polar(double magnitude, double degrees) {
  double reduced = std::fmod(degrees, 360.0);  // exact
  if (reduced < 0.0) reduced += 360.0;
  int quarter = 0;
  if (reduced >= 315.0) {
    reduced -= 360.0;
  } else {
    while (reduced >= 45.0 && quarter < 3) {
      reduced -= 90.0;  // exact: both are below 2^10 with few bits
      ++quarter;
    }
  }
  double c = 1.0;
  double s = 0.0;
  if (reduced != 0.0) {
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    c = std::cos(reduced * kRadiansPerDegree);
    s = std::sin(reduced * kRadiansPerDegree);
  }
  for (; quarter > 0; --quarter) {
    const double turned = -s;
    s = c;
    c = turned;
  }
  return {magnitude * c, magnitude * s};
}

std::string Count(long long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

int PortsFromName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view extension = name.substr(dot + 1);
  if (extension.size() < 3 || Lower(extension.front()) != 's' || Lower(extension.back()) != 'p') return 0;
  const std::string_view digits = extension.substr(1, extension.size() - 2);
  int ports = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), ports);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || ports < 1) return 0;
  return ports;
}

Reader::Reader(Options options, Sink sink) : options_(options), sink_(std::move(sink)) {}

bool Reader::Feed(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    // A line is as long however the bytes come.
    if (carry_.size() + std::min(newline, bytes.size()) > kLongestLine) {
      FailAt(line_ + 1, "expected lines of at most " + std::to_string(kLongestLine) + " characters, found a longer one");
      break;
    }
    if (newline == std::string_view::npos) {
      carry_.append(bytes);
      break;
    }
    if (carry_.empty()) {
      Line(bytes.substr(0, newline));
    } else {
      carry_.append(bytes.substr(0, newline));
      Line(carry_);
      carry_.clear();
    }
    bytes.remove_prefix(newline + 1);
  }
  return !failed_;
}

bool Reader::Finish() {
  if (failed_) return false;
  if (!carry_.empty()) {
    std::string last;
    last.swap(carry_);
    Line(last);
    if (failed_) return false;
  }
  if (line_ == 0) line_ = 1;
  if (information_) {
    Fail("expected [End Information], found the end of the file");
  } else if (referencesWanted_ > 0) {
    Fail("expected " + Count(referencesWanted_, "more reference resistance", "more reference resistances") +
         " after [Reference], found the end of the file");
  } else if (have_ > 0) {
    Fail("expected " + Count(RecordSize() - have_, "more number", "more numbers") + " to end the record begun on line " +
         std::to_string(recordLine_) + ", found the end of the file");
  } else if (version_ == 2 && stage_ == Stage::Data && static_cast<long long>(points_) != frequenciesExpected_) {
    Fail("expected " + Count(frequenciesExpected_, "frequency", "frequencies") + " after [Number of Frequencies], found " +
         std::to_string(points_));
  } else if (version_ == 2 && stage_ != Stage::Ended) {
    Fail("expected [End], found the end of the file");
  } else if (points_ == 0) {
    Fail("expected at least one frequency, found none");
  }
  return !failed_;
}

void Reader::Fail(std::string message) { FailAt(line_, std::move(message)); }

void Reader::FailAt(std::size_t line, std::string message) {
  if (failed_) return;
  failed_ = true;
  error_.line = line;
  error_.message = std::move(message);
}

int Reader::RecordSize() const {
  if (ports_ == 1) return 3;
  return matrix_ == 0 ? 9 : 7;
}

void Reader::Line(std::string_view line) {
  ++line_;
  if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  const std::size_t bang = line.find('!');
  if (bang != std::string_view::npos) line = line.substr(0, bang);
  line = Trim(line);
  if (line.empty() || stage_ == Stage::Ended) return;
  if (information_) {
    if (line.front() == '[') Keyword(line);
    return;
  }
  if (stage_ == Stage::Noise) {
    // The noise parameters are not read; version 2 ends them with [End].
    if (version_ == 2 && line.front() == '[') Keyword(line);
    return;
  }
  if (line.front() == '#') {
    OptionLine(line);
  } else if (line.front() == '[') {
    Keyword(line);
  } else if (referencesWanted_ > 0) {
    ReferenceNumbers(line);
  } else {
    DataLine(line);
  }
}

void Reader::OptionLine(std::string_view line) {
  if (sawOption_) return;  // only the first option line counts
  if (stage_ != Stage::Header) {
    Fail("expected the option line (#) before the data, found it after");
    return;
  }
  sawOption_ = true;
  sawContent_ = true;
  line.remove_prefix(1);
  bool unit = false;
  bool parameter = false;
  bool format = false;
  bool resistance = false;
  for (std::string_view token = NextToken(line); !token.empty(); token = NextToken(line)) {
    auto once = [&](bool& seen, const char* what) {
      if (seen) Fail(std::string("expected one ") + what + " on the option line, found a second: " + Quoted(token));
      seen = true;
      return !failed_;
    };
    if (Is(token, "hz") || Is(token, "khz") || Is(token, "mhz") || Is(token, "ghz")) {
      if (!once(unit, "frequency unit")) return;
      const char prefix = Lower(token.front());
      unitShift_ = prefix == 'h' ? 0 : prefix == 'k' ? 3 : prefix == 'm' ? 6 : 9;
    } else if (Is(token, "s") || Is(token, "y") || Is(token, "z")) {
      if (!once(parameter, "parameter")) return;
      const char name = Lower(token.front());
      parameter_ = name == 's' ? Parameter::S : name == 'y' ? Parameter::Y : Parameter::Z;
    } else if (Is(token, "h") || Is(token, "g")) {
      Fail("expected S, Y or Z parameters, found " + std::string(1, static_cast<char>(Lower(token.front()) - 'a' + 'A')) +
           " parameters");
      return;
    } else if (Is(token, "ma") || Is(token, "db") || Is(token, "ri")) {
      if (!once(format, "data format")) return;
      format_ = Is(token, "ma") ? Format::MA : Is(token, "db") ? Format::DB : Format::RI;
    } else if (Is(token, "r")) {
      if (!once(resistance, "reference resistance")) return;
      const std::string_view number = NextToken(line);
      if (number.empty()) {
        Fail("expected a reference resistance after R, found the end of the line");
        return;
      }
      if (!ReadResistance(number, optionReference_)) return;
    } else {
      Fail("expected a frequency unit (Hz, kHz, MHz, GHz), a parameter (S, Y, Z), a format (MA, DB, RI) or R on the "
           "option line, found " +
           Quoted(token));
      return;
    }
  }
  if (!sawReference_) reference_[0] = reference_[1] = optionReference_;
}

void Reader::Keyword(std::string_view line) {
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) {
    Fail("expected a keyword in brackets, found " + Quoted(line));
    return;
  }
  // The keyword in lower case, its words one blank apart.
  std::string name;
  std::string_view inside = line.substr(1, close - 1);
  for (std::string_view word = NextToken(inside); !word.empty(); word = NextToken(inside)) {
    if (!name.empty()) name += ' ';
    for (char c : word) name += Lower(c);
  }
  std::string_view rest = Trim(line.substr(close + 1));
  std::string shown(1, '[');
  shown.append(line.substr(1, close - 1));
  shown += ']';

  if (information_) {
    if (name == "end information") information_ = false;
    return;
  }
  if (name == "version") {
    if (sawContent_) {
      Fail("expected [Version] before the option line and the data, found it after");
    } else if (rest != "2.0" && rest != "2.1") {
      Fail("expected version 2.0 or 2.1, found " + Quoted(rest));
    } else {
      version_ = 2;
      sawContent_ = true;
    }
    return;
  }
  if (version_ == 1) {
    Fail("expected data or an option line (# ...), found the keyword " + shown + " without [Version] 2.0 first");
    return;
  }
  if (stage_ == Stage::Noise) {
    if (name == "end") {
      stage_ = Stage::Ended;
    } else {
      Fail("expected [End] after the noise data, found " + shown);
    }
    return;
  }
  auto whole = [&](long long& value, long long least) {
    value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec != std::errc() || result.ptr != rest.data() + rest.size() || value < least) {
      Fail("expected a whole number of at least " + std::to_string(least) + " after " + shown + ", found " + Quoted(rest));
      return false;
    }
    return true;
  };
  const bool header = stage_ == Stage::Header;
  if (name == "number of ports" && header) {
    long long ports = 0;
    if (!whole(ports, 1)) return;
    if (ports > 2) {
      Fail("expected a one- or two-port file, found " + std::to_string(ports) + " ports");
      return;
    }
    ports_ = static_cast<int>(ports);
  } else if (name == "two-port data order" && header) {
    if (Is(rest, "12_21")) {
      twoPortOrder12_21_ = true;
    } else if (Is(rest, "21_12")) {
      twoPortOrder12_21_ = false;
    } else {
      Fail("expected 12_21 or 21_12 after [Two-Port Data Order], found " + Quoted(rest));
      return;
    }
    sawTwoPortOrder_ = true;
  } else if (name == "number of frequencies" && header) {
    whole(frequenciesExpected_, 1);
  } else if (name == "number of noise frequencies" && header) {
    long long ignored = 0;
    whole(ignored, 1);
  } else if (name == "reference" && header) {
    if (ports_ == 0) {
      Fail("expected [Number of Ports] before [Reference]");
      return;
    }
    sawReference_ = true;
    referencesWanted_ = ports_;
    referencesRead_ = 0;
    if (!rest.empty()) ReferenceNumbers(rest);
  } else if (name == "matrix format" && header) {
    if (Is(rest, "full")) {
      matrix_ = 0;
    } else if (Is(rest, "lower")) {
      matrix_ = 1;
    } else if (Is(rest, "upper")) {
      matrix_ = 2;
    } else {
      Fail("expected Full, Lower or Upper after [Matrix Format], found " + Quoted(rest));
    }
  } else if (name == "mixed-mode order") {
    Fail("expected single-ended data, found mixed-mode data ([Mixed-Mode Order])");
  } else if (name == "begin information" && header) {
    information_ = true;
  } else if (name == "network data" && header) {
    if (referencesWanted_ > 0) {
      Fail("expected " + Count(referencesWanted_, "more reference resistance", "more reference resistances") +
           " after [Reference], found [Network Data]");
    } else if (!sawOption_) {
      Fail("expected the option line (# ...) before [Network Data]");
    } else if (ports_ == 0) {
      Fail("expected [Number of Ports] before [Network Data]");
    } else if (ports_ == 2 && !sawTwoPortOrder_) {
      Fail("expected [Two-Port Data Order] before [Network Data] of a two-port file");
    } else if (frequenciesExpected_ < 0) {
      Fail("expected [Number of Frequencies] before [Network Data]");
    } else {
      StartData();
    }
  } else if ((name == "noise data" || name == "end") && stage_ == Stage::Data) {
    if (have_ > 0) {
      Fail("expected " + Count(RecordSize() - have_, "more number", "more numbers") + " to end the record begun on line " +
           std::to_string(recordLine_) + ", found " + shown);
    } else if (static_cast<long long>(points_) != frequenciesExpected_) {
      Fail("expected " + Count(frequenciesExpected_, "frequency", "frequencies") +
           " after [Number of Frequencies], found " + std::to_string(points_));
    } else {
      stage_ = name == "end" ? Stage::Ended : Stage::Noise;
    }
  } else if (name == "network data" || name == "noise data" || name == "end") {
    Fail("expected [Network Data] before " + shown);
  } else {
    Fail("expected a keyword of a version 2.0 file, found " + shown + (header ? "" : " within the data"));
  }
}

void Reader::ReferenceNumbers(std::string_view line) {
  for (std::string_view token = NextToken(line); !token.empty(); token = NextToken(line)) {
    if (referencesWanted_ == 0) {
      Fail("expected " + Count(ports_, "reference resistance", "reference resistances") +
           " after [Reference], found more: " + Quoted(token));
      return;
    }
    if (!ReadResistance(token, reference_[referencesRead_++])) return;
    --referencesWanted_;
  }
}

bool Reader::ReadResistance(std::string_view token, double& value) {
  double read = 0.0;
  if (!ReadNumber(token, read)) return false;
  if (!(read > 0.0)) {
    Fail("expected a reference resistance above 0, found " + Quoted(token));
    return false;
  }
  value = read;
  return true;
}

void Reader::StartData() {
  if (version_ == 1) ports_ = options_.ports;
  if (ports_ >= 3) {
    Fail("expected a one- or two-port file (.s1p or .s2p), found " + std::to_string(ports_) + " ports");
    return;
  }
  if (options_.port == 2 && ports_ == 1) {
    Fail("expected a two-port file to read port 2, found a one-port file");
    return;
  }
  sawContent_ = true;
  stage_ = Stage::Data;
}

bool Reader::ReadNumber(std::string_view token, double& value, int shift) {
  std::string_view number = token;
  if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
  const std::size_t digits = !number.empty() && number.front() == '-' ? 1 : 0;
  if (number.size() <= digits || !((number[digits] >= '0' && number[digits] <= '9') || number[digits] == '.')) {
    Fail("expected a number, found " + Quoted(token));
    return false;
  }
  // A frequency is read in hertz from its own digits (the unit's power of
  // ten added to its exponent), so that it is rounded only once.
  if (shift != 0) {
    std::size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view power = number.substr(e + 1);
      if (power.size() > 1 && power.front() == '+' && power[1] != '-') power.remove_prefix(1);
      const auto result = std::from_chars(power.data(), power.data() + power.size(), exponent);
      if (power.empty() || result.ec != std::errc() || result.ptr != power.data() + power.size() ||
          exponent > 100000 || exponent < -100000) {
        Fail("expected a number, found " + Quoted(token));
        return false;
      }
    } else {
      e = number.size();
    }
    char power[24];
    shifted_.assign(number.substr(0, e));
    shifted_ += 'e';
    shifted_.append(power, std::to_chars(power, power + sizeof power, exponent + shift).ptr);
    number = shifted_;
  }
  const chars::ReadResult result = chars::FromChars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range && result.ptr == number.data() + number.size()) {
    Fail("expected a number within the range of a double, found " + Quoted(token));
    return false;
  }
  if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    Fail("expected a number, found " + Quoted(token));
    return false;
  }
  return true;
}

void Reader::DataLine(std::string_view line) {
  if (version_ == 2 && stage_ != Stage::Data) {
    Fail("expected [Network Data] before the data, found " + Quoted(NextToken(line)));
    return;
  }
  if (stage_ == Stage::Header) {
    StartData();
    if (failed_) return;
  }
  std::string_view rest = line;
  std::string_view token = NextToken(rest);
  if (have_ == 0) {
    double frequency = 0.0;
    if (!ReadNumber(token, frequency, unitShift_)) return;
    if (frequency < 0.0) {
      Fail("expected a frequency of 0 or more, found " + Quoted(token));
      return;
    }
    if (anyPoint_ && !(frequency > lastFrequency_)) {
      if (version_ == 1 && ports_ == 2 && frequency < lastFrequency_) {
        stage_ = Stage::Noise;  // the noise parameters follow the data
        return;
      }
      Fail("expected a frequency above the previous one (" + lastFrequencyText_ + "), found " + Quoted(token));
      return;
    }
    if (version_ == 2 && static_cast<long long>(points_) == frequenciesExpected_) {
      Fail("expected " + Count(frequenciesExpected_, "frequency", "frequencies") +
           " after [Number of Frequencies], found more data");
      return;
    }
    if (ports_ == 0) {
      // The ports from the first line's numbers.
      std::string_view counting = rest;
      int count = 1;
      while (!NextToken(counting).empty()) ++count;
      if (count != 3 && count != 9) {
        Fail("expected 3 numbers (one port) or 9 (two ports) on the first line of data, found " + std::to_string(count));
        return;
      }
      ports_ = count == 3 ? 1 : 2;
      if (options_.port == 2 && ports_ == 1) {
        Fail("expected a two-port file to read port 2, found a one-port file");
        return;
      }
    }
    record_[0] = frequency;
    recordFrequencyText_.assign(token.substr(0, 40));
    recordLine_ = line_;
    have_ = 1;
    token = NextToken(rest);
  }
  const int size = RecordSize();
  const bool begun = recordLine_ == line_;
  const int before = begun ? 0 : have_;  // numbers of the record on earlier lines
  for (; !token.empty(); token = NextToken(rest)) {
    if (have_ == size) {
      int found = have_ - before + 1;
      while (!NextToken(rest).empty()) ++found;
      if (begun) {
        Fail("expected " + Count(size, "number", "numbers") + " (a frequency and " +
             (size == 3 ? std::string("one pair") : Count((size - 1) / 2, "pair", "pairs")) + "), found " + std::to_string(found) + " on the line");
      } else {
        Fail("expected " + Count(size - before, "more number", "more numbers") + " to end the record begun on line " +
             std::to_string(recordLine_) + ", found " + std::to_string(found));
      }
      return;
    }
    if (!ReadNumber(token, record_[have_])) return;
    ++have_;
  }
  if (have_ < size && version_ == 1 && ports_ == 1) {
    Fail("expected 3 numbers (a frequency and one pair), found " + std::to_string(have_) + " on the line");
    return;
  }
  if (have_ == size) RecordDone();
}

void Reader::RecordDone() {
  const int pairs = (RecordSize() - 1) / 2;
  std::complex<double> n[4];
  for (int k = 0; k < pairs; ++k) {
    const double a = record_[1 + 2 * k];
    const double b = record_[2 + 2 * k];
    switch (format_) {
      case Format::RI:
        n[k] = {a, b};
        break;
      case Format::MA:
        n[k] = Polar(a, b);
        break;
      case Format::DB:
        n[k] = Polar(std::pow(10.0, a / 20.0), b);
        break;
    }
  }
  std::complex<double> value;
  const int port = options_.port == 2 ? 2 : 1;
  if (ports_ == 1) {
    value = n[0];
  } else {
    // n11, n12, n21, n22 as the file orders them.
    std::complex<double> m11 = n[0];
    std::complex<double> m12;
    std::complex<double> m21;
    std::complex<double> m22;
    if (matrix_ == 1) {
      m21 = m12 = n[1];
      m22 = n[2];
    } else if (matrix_ == 2) {
      m12 = m21 = n[1];
      m22 = n[2];
    } else if (version_ == 2 && twoPortOrder12_21_) {
      m12 = n[1];
      m21 = n[2];
      m22 = n[3];
    } else {
      m21 = n[1];
      m12 = n[2];
      m22 = n[3];
    }
    if (port == 2) {
      std::swap(m11, m22);
      std::swap(m12, m21);
    }
    value = m11;
    if (parameter_ != Parameter::S) {
      // The other port terminated in its reference.
      const double other = reference_[port == 2 ? 0 : 1];
      const double termination = version_ == 1 ? 1.0 : parameter_ == Parameter::Z ? other : 1.0 / other;
      const std::complex<double> loop = m22 + termination;
      value = loop == 0.0 ? std::complex<double>(std::numeric_limits<double>::infinity()) : m11 - m12 * m21 / loop;
    }
  }
  // Version 1 keeps Z and Y divided by and multiplied by the reference.
  const double reference = reference_[port - 1];
  if (version_ == 1 && parameter_ == Parameter::Z) value *= reference;
  if (version_ == 1 && parameter_ == Parameter::Y) value /= reference;
  if (!std::isfinite(value.real()) || !std::isfinite(value.imag())) {
    FailAt(recordLine_, "expected numbers that give a finite load at port " + std::to_string(port) +
                            ", found numbers that give none");
    return;
  }
  Point point;
  point.frequency_hz = record_[0];
  point.parameter = parameter_;
  point.value = value;
  point.reference_ohm = reference;
  have_ = 0;
  anyPoint_ = true;
  lastFrequency_ = record_[0];
  lastFrequencyText_.swap(recordFrequencyText_);
  ++points_;
  if (sink_) sink_(point);
}

}  // namespace rzy::touchstone
