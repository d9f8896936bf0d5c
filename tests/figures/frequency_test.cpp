#include "figures/frequency.h"

#include <gtest/gtest.h>

namespace rzy {
namespace {

TEST(Frequency, Readings) {
  struct Case {
    const char* text;
    double hertz;
  };
  const Case cases[] = {
      {"2400", 2.4e9},     {" 2.4 GHz ", 2.4e9}, {"2,4ghz", 2.4e9}, {"2.4G", 2.4e9},  {"100k", 1e5},
      {"100 KHZ", 1e5},    {"1 Hz", 1},          {"5 M", 5e6},      {"5 mhz", 5e6},   {"1e3 kHz", 1e6},
      {"0.5", 5e5},        {",5", 5e5},          {"7.", 7e6},       {"1,0001", 1.0001e6}, {"+3", 3e6},
  };
  for (const Case& c : cases) {
    const FrequencyReading reading = ReadFrequency(c.text);
    EXPECT_EQ(reading.state, FrequencyReading::State::Read) << c.text << ": " << reading.message;
    EXPECT_DOUBLE_EQ(reading.hertz, c.hertz) << c.text;
  }
  EXPECT_EQ(ReadFrequency("").state, FrequencyReading::State::Empty);
  EXPECT_EQ(ReadFrequency(" \t ").state, FrequencyReading::State::Empty);
}

TEST(Frequency, Refusals) {
  const char* const refused[] = {
      "abc", "MHz", "2.4 THz", "2.4 GHzz", "1,000", "1.2.3", "2,4,5", "1,5.2",
      "0",   "-5",  "0,0 GHz", "1e999",    "1e-999", "1e", "2 4", "1.7e308 GHz",
      "2 kHzz", "2 hz5", "1 ohm", "1,5 mk",
  };
  for (const char* text : refused) {
    const FrequencyReading reading = ReadFrequency(text);
    EXPECT_EQ(reading.state, FrequencyReading::State::Refused) << text;
    EXPECT_FALSE(reading.message.empty()) << text;
  }
  EXPECT_NE(ReadFrequency("1,000").message.find("thousands"), std::string::npos);
  EXPECT_NE(ReadFrequency("2.4 THz").message.find("unit"), std::string::npos);
}

}  // namespace
}  // namespace rzy
