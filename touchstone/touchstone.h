#pragma once

// A streaming reader of Touchstone network files (.s1p, .s2p, .ts), versions
// 1.x and 2.0, of one- and two-port S, Y and Z data. The bytes come in chunks
// of any size; each frequency point goes to the sink as soon as its record is
// complete, so memory stays the same whatever the file's length. No file
// system, no exceptions: the first fault stops the reading and is kept as an
// Error with its line.

#include <complex>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rzy::touchstone {

enum class Parameter { S, Y, Z };

// One frequency of the file, at the chosen port. For S data the value is the
// reflection coefficient relative to the port's reference; for Z data the
// impedance in ohms and for Y data the admittance in siemens seen at the port
// with the other port (of a two-port) terminated in its reference.
struct Point {
  double frequency_hz = 0.0;
  Parameter parameter = Parameter::S;
  std::complex<double> value;
  double reference_ohm = 50.0;  // the chosen port's reference resistance
};

struct Error {
  std::size_t line = 0;  // 1-based; the last line for a fault at the end
  std::string message;
};

struct Options {
  // Ports as the file's name gives them (.s1p: 1, .s2p: 2, .s3p: 3, ...), or
  // 0 to take them from the data (a first record of 3 numbers: one port, of
  // 9: two).
  int ports = 0;
  int port = 1;  // the port whose load is read: 1 or 2
};

// The number of ports that a file name's extension gives: 1 for ".s1p", 2
// for ".S2P", N for ".sNp"; 0 for anything else (".ts", "-", no extension).
int PortsFromName(std::string_view name);

class Reader {
 public:
  using Sink = std::function<void(const Point&)>;

  Reader(Options options, Sink sink);

  // Reads the next bytes. Returns false once the file has a fault (then
  // error() tells it, and further bytes are ignored).
  bool Feed(std::string_view bytes);
  // Ends the file: reads a last line without its newline and checks that
  // nothing is missing. Returns false on a fault.
  bool Finish();

  bool failed() const { return failed_; }
  const Error& error() const { return error_; }
  std::size_t points() const { return points_; }
  // The file's ports, once its first record or keywords gave them (else 0).
  int ports() const { return ports_; }

 private:
  enum class Format { MA, DB, RI };
  enum class Stage { Header, Data, Noise, Ended };

  void Line(std::string_view line);
  void OptionLine(std::string_view line);
  void Keyword(std::string_view line);
  void DataLine(std::string_view line);
  void ReferenceNumbers(std::string_view line);
  bool ReadNumber(std::string_view token, double& value, int shift = 0);
  bool ReadResistance(std::string_view token, double& value);
  void RecordDone();
  void StartData();
  void Fail(std::string message);
  void FailAt(std::size_t line, std::string message);
  int RecordSize() const;

  Options options_;
  Sink sink_;
  std::string carry_;  // a line split between two chunks
  std::size_t line_ = 0;
  bool failed_ = false;
  Error error_;

  int version_ = 1;
  bool sawContent_ = false;  // an option line, keyword or data has been read
  bool sawOption_ = false;
  Stage stage_ = Stage::Header;
  int ports_ = 0;
  Parameter parameter_ = Parameter::S;
  Format format_ = Format::MA;
  int unitShift_ = 9;  // the frequency unit as a power of ten
  double optionReference_ = 50.0;
  double reference_[2] = {50.0, 50.0};
  int referencesWanted_ = 0;  // [Reference] numbers still to come
  int referencesRead_ = 0;
  bool sawReference_ = false;
  bool twoPortOrder12_21_ = false;
  bool sawTwoPortOrder_ = false;
  int matrix_ = 0;  // 0 full, 1 lower, 2 upper
  long long frequenciesExpected_ = -1;
  bool information_ = false;  // inside [Begin Information] ... [End Information]

  double record_[9] = {};
  int have_ = 0;
  std::size_t recordLine_ = 0;
  bool anyPoint_ = false;
  double lastFrequency_ = 0.0;
  std::string lastFrequencyText_;
  std::string recordFrequencyText_;
  std::string shifted_;  // a frequency's text in hertz
  std::size_t points_ = 0;
};

}  // namespace rzy::touchstone
