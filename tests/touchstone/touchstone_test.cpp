#include "touchstone/touchstone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rzy::touchstone {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  std::vector<Point> points;
  bool ok = false;
  Error error;
};

// Reads `text` in chunks of `chunk` bytes (0: all at once).
Outcome Read(const std::string& text, Options options, std::size_t chunk = 0) {
  Outcome outcome;
  Reader reader(options, [&](const Point& point) { outcome.points.push_back(point); });
  const std::size_t step = chunk == 0 ? text.size() + 1 : chunk;
  for (std::size_t at = 0; at < text.size(); at += step) {
    reader.Feed(std::string_view(text).substr(at, step));
  }
  outcome.ok = reader.Finish();
  outcome.error = reader.error();
  return outcome;
}

// Every file of the corpus, at each of its ports and fed whole, byte by byte
// and in chunks of 7, gives the rows computed beside it in exact arithmetic:
// frequencies to the bit, loads to a few units in the last place.
TEST(TouchstoneCorpus, EveryFileGivesItsIndependentlyComputedRows) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RZY_TOUCHSTONE_CORPUS)) {
    const std::filesystem::path path = entry.path();
    if (path.extension() == ".expected") continue;
    const std::string text = ReadAll(path);
    for (int port = 1; port <= 2; ++port) {
      std::filesystem::path expectedPath = path;
      expectedPath += ".port" + std::to_string(port) + ".expected";
      if (!std::filesystem::exists(expectedPath)) continue;
      std::istringstream expected(ReadAll(expectedPath));
      std::vector<std::vector<double>> rows;
      for (std::string line; std::getline(expected, line);) {
        std::istringstream fields(line);
        std::vector<double> row(4);
        for (double& field : row) fields >> field;
        rows.push_back(row);
      }
      for (std::size_t chunk : {0, 1, 7}) {
        SCOPED_TRACE(path.filename().string() + " port " + std::to_string(port) + " chunk " + std::to_string(chunk));
        const Outcome outcome = Read(text, {PortsFromName(path.filename().string()), port}, chunk);
        ASSERT_TRUE(outcome.ok) << outcome.error.line << ": " << outcome.error.message;
        ASSERT_EQ(outcome.points.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const Point& point = outcome.points[i];
          EXPECT_EQ(point.frequency_hz, rows[i][0]) << "row " << i;
          const std::complex<double> want(rows[i][1], rows[i][2]);
          EXPECT_LE(std::abs(point.value - want), 1e-15 * (1.0 + std::abs(want)) * 4) << "row " << i;
          EXPECT_EQ(point.reference_ohm, rows[i][3]) << "row " << i;
        }
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, 18);
}

TEST(TouchstoneCorpus, ParameterOfEachFileIsKept) {
  const Outcome z = Read(ReadAll(std::filesystem::path(RZY_TOUCHSTONE_CORPUS) / "v2_one_port.ts"), {});
  ASSERT_TRUE(z.ok);
  EXPECT_EQ(z.points.front().parameter, Parameter::Z);
  const Outcome y = Read(ReadAll(std::filesystem::path(RZY_TOUCHSTONE_CORPUS) / "y_ri_normalised.s1p"), {1, 1});
  ASSERT_TRUE(y.ok);
  EXPECT_EQ(y.points.front().parameter, Parameter::Y);
}

TEST(TouchstoneNames, PortsFromTheExtensionInAnyCase) {
  EXPECT_EQ(PortsFromName("a.s1p"), 1);
  EXPECT_EQ(PortsFromName("dir.s2p/A.S2P"), 2);
  EXPECT_EQ(PortsFromName("x.s12p"), 12);
  for (const char* name : {"-", "a.ts", "a.sp", "a.s0p", "a.sxp", "s2p", "a.s2p.txt"}) {
    EXPECT_EQ(PortsFromName(name), 0) << name;
  }
}

struct Refusal {
  const char* what;
  int ports;  // as the name gives them
  std::string text;
  std::size_t line;
  std::string message;
};

const Refusal kRefusals[] = {
    {"H parameters", 2, "# GHz H MA R 50\n1 1 0 1 0 1 0 1 0\n", 1, "expected S, Y or Z parameters, found H parameters"},
    {"G parameters", 2, "! x\n# g\n", 2, "expected S, Y or Z parameters, found G parameters"},
    {"three ports by name", 3, "# GHz S MA\n1 1 0 1 0 1 0\n", 2,
     "expected a one- or two-port file (.s1p or .s2p), found 3 ports"},
    {"four ports in version 2", 0, "[Version] 2.0\n# GHz S MA\n[Number of Ports] 4\n", 3,
     "expected a one- or two-port file, found 4 ports"},
    {"three ports by the first line", 0, "1 1 0 1 0 1 0\n", 1,
     "expected 3 numbers (one port) or 9 (two ports) on the first line of data, found 7"},
    {"decreasing frequency", 1, "# MHz S RI\n1 0 0\n3 0 0\n2.5 0 0\n", 4,
     "expected a frequency above the previous one (3), found '2.5'"},
    {"repeated frequency", 2, "1 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0 0\n", 2,
     "expected a frequency above the previous one (1), found '1'"},
    {"decreasing in version 2", 0,
     "[Version] 2.0\n# GHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n[Number of Frequencies] 2\n"
     "[Network Data]\n2 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0 0\n",
     8, "expected a frequency above the previous one (2), found '1'"},
    {"negative frequency", 1, "-1 0 0\n", 1, "expected a frequency of 0 or more, found '-1'"},
    {"too few numbers", 1, "# GHz S MA\n1 0.5\n", 2, "expected 3 numbers (a frequency and one pair), found 2 on the line"},
    {"too many numbers", 1, "1 0.5 0 7\n", 1, "expected 3 numbers (a frequency and one pair), found 4 on the line"},
    {"too many in a two-port line", 2, "1 0 0 0 0 0 0 0 0 0 0\n", 1,
     "expected 9 numbers (a frequency and 4 pairs), found 11 on the line"},
    {"a split record overruns", 2, "1 0 0 0 0\n0 0 0 0 0 0\n", 2,
     "expected 4 more numbers to end the record begun on line 1, found 6"},
    {"a record cut short", 2, "1 0 0 0 0 0 0 0 0\n2 0 0 0 0\n", 2,
     "expected 4 more numbers to end the record begun on line 2, found the end of the file"},
    {"not a number", 1, "1 0.5 O.3\n", 1, "expected a number, found 'O.3'"},
    {"trailing letters", 1, "1 0.5 0.3x\n", 1, "expected a number, found '0.3x'"},
    {"infinity written out", 1, "1 inf 0\n", 1, "expected a number, found 'inf'"},
    {"nan written out", 1, "1 0 nan\n", 1, "expected a number, found 'nan'"},
    {"a comma as the decimal point", 1, "1 0,5 0\n", 1, "expected a number, found '0,5'"},
    {"overflow", 1, "1 1e999 0\n", 1, "expected a number within the range of a double, found '1e999'"},
    {"frequency overflows in hertz", 1, "# GHz\n1e305 0 0\n", 2,
     "expected a number within the range of a double, found '1e305'"},
    {"a long frequency overflows in hertz", 1, "# GHz\n" + std::string(400, '6') + " 0 0\n", 2,
     "expected a number within the range of a double, found '" + std::string(40, '6') + "...'"},
    {"a load that is not finite", 1, "# DB\n1 7000 0\n", 2,
     "expected numbers that give a finite load at port 1, found numbers that give none"},
    {"R of zero", 1, "# GHz S MA R 0\n", 1, "expected a reference resistance above 0, found '0'"},
    {"negative R", 1, "# R -50\n", 1, "expected a reference resistance above 0, found '-50'"},
    {"R without a value", 1, "# S R\n", 1, "expected a reference resistance after R, found the end of the line"},
    {"R not a number", 1, "# R fifty\n", 1, "expected a number, found 'fifty'"},
    {"unknown option", 1, "# GHz S MA R 50 XYZ\n", 1,
     "expected a frequency unit (Hz, kHz, MHz, GHz), a parameter (S, Y, Z), a format (MA, DB, RI) or R on the option "
     "line, found 'XYZ'"},
    {"two units", 1, "# GHz MHz\n", 1, "expected one frequency unit on the option line, found a second: 'MHz'"},
    {"option line after the data", 1, "1 0 0\n# MHz\n", 2, "expected the option line (#) before the data, found it after"},
    {"port 2 of a one-port file", 1, "1 0 0\n", 1, "expected a two-port file to read port 2, found a one-port file"},
    {"no data", 1, "! only a comment\n# GHz S MA R 50\n\n", 3, "expected at least one frequency, found none"},
    {"empty", 0, "", 1, "expected at least one frequency, found none"},
    {"a keyword in version 1", 1, "# GHz\n[Number of Ports] 1\n", 2,
     "expected data or an option line (# ...), found the keyword [Number of Ports] without [Version] 2.0 first"},
    {"version 3", 0, "[Version] 3.0\n", 1, "expected version 2.0 or 2.1, found '3.0'"},
    {"version after the option line", 0, "# GHz\n[Version] 2.0\n", 2,
     "expected [Version] before the option line and the data, found it after"},
    {"version 2 without its option line", 0, "[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n",
     4, "expected the option line (# ...) before [Network Data]"},
    {"version 2 without ports", 0, "[Version] 2.0\n#\n[Number of Frequencies] 1\n[Network Data]\n", 4,
     "expected [Number of Ports] before [Network Data]"},
    {"version 2 two-port without its order", 0, "[Version] 2.0\n#\n[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n",
     5, "expected [Two-Port Data Order] before [Network Data] of a two-port file"},
    {"version 2 without the count", 0, "[Version] 2.0\n#\n[Number of Ports] 1\n[Network Data]\n", 4,
     "expected [Number of Frequencies] before [Network Data]"},
    {"version 2 data before [Network Data]", 0, "[Version] 2.0\n#\n[Number of Ports] 1\n1 0 0\n", 4,
     "expected [Network Data] before the data, found '1'"},
    {"version 2 fewer frequencies than said", 0,
     "[Version] 2.0\n#\n[Number of Ports] 1\n[Number of Frequencies] 2\n[Network Data]\n1 0 0\n[End]\n", 7,
     "expected 2 frequencies after [Number of Frequencies], found 1"},
    {"version 2 more frequencies than said", 0,
     "[Version] 2.0\n#\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n2 0 0\n[End]\n", 7,
     "expected 1 frequency after [Number of Frequencies], found more data"},
    {"version 2 without [End]", 0, "[Version] 2.0\n#\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n",
     6, "expected [End], found the end of the file"},
    {"version 2 record cut by [End]", 0,
     "[Version] 2.0\n#\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0\n[End]\n", 7,
     "expected 1 more number to end the record begun on line 6, found [End]"},
    {"version 2 too many references", 0, "[Version] 2.0\n#\n[Number of Ports] 1\n[Reference] 50 75\n", 4,
     "expected 1 reference resistance after [Reference], found more: '75'"},
    {"version 2 reference of zero", 0, "[Version] 2.0\n#\n[Number of Ports] 2\n[Reference] 50\n0\n", 5,
     "expected a reference resistance above 0, found '0'"},
    {"version 2 bad port count", 0, "[Version] 2.0\n#\n[Number of Ports] two\n", 3,
     "expected a whole number of at least 1 after [Number of Ports], found 'two'"},
    {"version 2 bad order", 0, "[Version] 2.0\n#\n[Number of Ports] 2\n[Two-Port Data Order] 11_22\n", 4,
     "expected 12_21 or 21_12 after [Two-Port Data Order], found '11_22'"},
    {"version 2 mixed mode", 0, "[Version] 2.0\n#\n[Number of Ports] 2\n[Mixed-Mode Order] D2,1 C2,1\n", 4,
     "expected single-ended data, found mixed-mode data ([Mixed-Mode Order])"},
    {"version 2 unknown keyword", 0, "[Version] 2.0\n[Colour] red\n", 2,
     "expected a keyword of a version 2.0 file, found [Colour]"},
    {"an unclosed keyword", 0, "[Version 2.0\n", 1, "expected a keyword in brackets, found '[Version 2.0'"},
    {"a line too long", 1, "1 0 0\n" + std::string(70000, '1') + "\n", 2,
     "expected lines of at most 65536 characters, found a longer one"},
};

// Each fault stops the reading at its line with a message saying what was
// expected and what was found; the points before it have been handed out.
TEST(TouchstoneRefusals, EachFaultNamesItsLineAndWhatWasExpected) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.what);
    const Options options{refusal.ports, std::string(refusal.what) == "port 2 of a one-port file" ? 2 : 1};
    for (std::size_t chunk : {0, 3}) {
      const Outcome outcome = Read(refusal.text, options, chunk);
      EXPECT_FALSE(outcome.ok);
      EXPECT_EQ(outcome.error.line, refusal.line);
      EXPECT_EQ(outcome.error.message, refusal.message);
    }
  }
}

TEST(TouchstoneRefusals, PointsBeforeTheFaultStand) {
  const Outcome outcome = Read("# MHz S RI\n1 0.5 0\n2 0.25 0\n3 x 0\n4 0 0\n", {1, 1});
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error.line, 4u);
  ASSERT_EQ(outcome.points.size(), 2u);
  EXPECT_EQ(outcome.points[1].frequency_hz, 2e6);
}

}  // namespace
}  // namespace rzy::touchstone
