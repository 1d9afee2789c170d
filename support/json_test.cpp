#include "support/json.h"

#include <gtest/gtest.h>

#include <limits>

namespace support::json {
namespace {

struct Inner {
  std::string name;
  static constexpr auto JsonFields() { return Fields("Inner", Field("name", &Inner::name)); }
};

struct Sample {
  std::string text;
  std::optional<std::string> opt_text;
  std::optional<std::vector<std::string>> list;
  std::optional<std::vector<std::string>> omitted_list;
  std::optional<std::map<std::string, std::string>> map;
  int32_t small = 0;
  int64_t big = 0;
  float f32 = 0;
  double f64 = 0;
  Inner inner;
  std::optional<Inner> opt_inner;
  Time when;
  Value any;
  bool flag = false;
  static constexpr auto JsonFields() {
    return Fields("Sample", Field("text", &Sample::text), Field("opt_text", &Sample::opt_text, kOmitEmpty),
                  Field("list", &Sample::list), Field("omitted_list", &Sample::omitted_list, kOmitEmpty),
                  Field("map", &Sample::map), Field("small", &Sample::small, kOmitEmpty),
                  Field("big", &Sample::big), Field("f32", &Sample::f32), Field("f64", &Sample::f64),
                  Field("inner", &Sample::inner, kOmitEmpty), Field("opt_inner", &Sample::opt_inner, kOmitEmpty),
                  Field("when", &Sample::when, kOmitEmpty), Field("any", &Sample::any),
                  Field("flag", &Sample::flag));
  }
};

TEST(JsonWriteTest, RecordInFieldOrderWithNullAndOmission) {
  Sample s;
  EXPECT_EQ(Encode(s),
            R"({"text":"","list":null,"map":null,"big":0,"f32":0,"f64":0,"inner":{"name":""},)"
            R"("when":"0001-01-01T00:00:00Z","any":null,"flag":false})");
  s.list.emplace();
  s.omitted_list.emplace();  // empty lists are left out when marked
  s.map.emplace();
  s.opt_inner.emplace();
  s.opt_text = "";
  s.small = 7;
  EXPECT_EQ(Encode(s),
            R"({"text":"","opt_text":"","list":[],"map":{},"small":7,"big":0,"f32":0,"f64":0,)"
            R"("inner":{"name":""},"opt_inner":{"name":""},"when":"0001-01-01T00:00:00Z","any":null,"flag":false})");
}

TEST(JsonWriteTest, StringEscapes) {
  struct Case {
    std::string in;
    bool html;
    std::string want;
  } cases[] = {
      {"a\"b\\c", true, R"("a\"b\\c")"},
      {"\n\r\t", true, R"("\n\r\t")"},
      {std::string("\x01\x1f", 2), true, R"("\u0001\u001f")"},
      {"<a>&", true, R"("\u003ca\u003e\u0026")"},
      {"<a>&", false, R"("<a>&")"},
      {"\u2028\u2029", false, R"("\u2028\u2029")"},
      {"\xff" "x", true, R"("\ufffdx")"},
      {"h\xc3\xa9", true, "\"h\xc3\xa9\""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendString(out, c.in, c.html);
    EXPECT_EQ(out, c.want) << c.in;
  }
}

TEST(JsonWriteTest, Numbers) {
  struct Case {
    double d;
    std::string want;
  } cases[] = {{0, "0"},       {1, "1"},          {0.1, "0.1"},         {1e-6, "0.000001"},
               {1e-7, "1e-7"}, {1e20, "100000000000000000000"}, {1e21, "1e+21"}, {-2.5, "-2.5"},
               {123456789, "123456789"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFloat64(c.d), c.want) << c.d;
  EXPECT_EQ(FormatFloat32(0.1f), "0.1");
  Writer w;
  w.Int(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(w.out(), "9223372036854775807");
  Writer bad;
  bad.Float64(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(bad.error());
}

TEST(JsonWriteTest, IndentedFormAndSortedFreeFormKeys) {
  Value v = Value::parse(R"({"b":[1,{}],"a":{"y":[],"x":1.5},"c":12345678901234567890})");
  EXPECT_EQ(Encode(v, {.escape_html = true, .indent = "  ", .prefix = ""}),
            "{\n  \"a\": {\n    \"x\": 1.5,\n    \"y\": []\n  },\n  \"b\": [\n    1,\n    {}\n  ],\n"
            "  \"c\": 12345678901234567890\n}");
}

TEST(JsonReadTest, MatchesKeysAndKeepsGoingAfterWrongTypes) {
  Sample s;
  s.text = "keep";
  Error err = Decode(R"({"TEXT":"x","text":"exact","small":"no","big":5,"unknown":1,"flag":true})", s);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "json: cannot unmarshal string into field Sample.small of type int32");
  EXPECT_EQ(s.text, "exact");
  EXPECT_EQ(s.big, 5);
  EXPECT_TRUE(s.flag);

  Sample t;
  EXPECT_FALSE(Decode(R"({"Text":"folded"})", t));
  EXPECT_EQ(t.text, "folded");
}

TEST(JsonReadTest, IntegersRefuseFractionsExponentsAndOverflow) {
  for (const char* text : {R"({"big":3.0})", R"({"big":1e2})", R"({"big":9223372036854775808})",
                           R"({"small":2147483648})"}) {
    Sample s;
    EXPECT_TRUE(Decode(text, s)) << text;
    EXPECT_EQ(s.big, 0) << text;
  }
  Sample s;
  EXPECT_FALSE(Decode(R"({"f32":3,"f64":-0.5})", s));
  EXPECT_EQ(s.f32, 3.0f);
  EXPECT_EQ(s.f64, -0.5);
}

TEST(JsonReadTest, NullLeavesOrClears) {
  Sample s;
  s.text = "stay";
  s.opt_text = "go";
  s.list = std::vector<std::string>{"a"};
  EXPECT_FALSE(Decode(R"({"text":null,"opt_text":null,"list":null})", s));
  EXPECT_EQ(s.text, "stay");
  EXPECT_FALSE(s.opt_text);
  EXPECT_FALSE(s.list);
}

TEST(JsonReadTest, SyntaxErrorsAndInvalidUtf8) {
  Sample s;
  EXPECT_EQ(Decode("", s).Text(), "unexpected end of JSON input");
  EXPECT_EQ(Decode("{\"text\":", s).Text(), "unexpected end of JSON input");
  EXPECT_TRUE(Decode("{\"text\":1} x", s));
  EXPECT_FALSE(Decode("{\"text\":\"a\xff\"}", s));
  EXPECT_EQ(s.text, "a\xEF\xBF\xBD");
  auto first = ParseFirst("{\"a\":1} trailing");
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["a"], 1);
  auto last = Parse(R"({"a":1,"a":2})");
  ASSERT_TRUE(last);
  EXPECT_EQ((*last)["a"], 2);
}

TEST(JsonReadTest, TimesKeepTheirOffset) {
  Sample s;
  EXPECT_FALSE(Decode(R"({"when":"2024-05-01T10:11:12.120+05:30"})", s));
  EXPECT_EQ(Encode(s.when), R"("2024-05-01T10:11:12.12+05:30")");
  EXPECT_TRUE(Decode(R"({"when":"yesterday"})", s));
}

}  // namespace
}  // namespace support::json

namespace support::json {
namespace {

TEST(JsonReadTest, NullElementsAndWrongTypedLists) {
  Sample s;
  EXPECT_FALSE(Decode(R"({"list":["a",null],"map":{"k":null}})", s));
  EXPECT_EQ(*s.list, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(s.map->at("k"), "");
  Sample t;
  EXPECT_TRUE(Decode(R"({"list":"x","map":[]})", t));
  EXPECT_FALSE(t.list);
  EXPECT_FALSE(t.map);
}

TEST(JsonReadTest, NestingIsBounded) {
  auto nested = [](size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
  };
  EXPECT_TRUE(Parse(nested(kMaxDepth, '[', ']')).has_value());
  for (size_t depth : {kMaxDepth + 1, size_t{200000}}) {
    auto deep = Parse(nested(depth, '[', ']'));
    ASSERT_FALSE(deep.has_value());
    EXPECT_EQ(deep.error().Text(), "JSON input nested deeper than 1000 levels");
  }
  std::string objects;
  for (size_t i = 0; i < kMaxDepth + 1; ++i) objects += "{\"a\":";
  objects += "1" + std::string(kMaxDepth + 1, '}');
  EXPECT_FALSE(Parse(objects).has_value());
  // A document that is unfinished as well as too deep says it is too deep.
  EXPECT_EQ(Parse(std::string(5000, '[')).error().Text(), "JSON input nested deeper than 1000 levels");
  EXPECT_EQ(Parse(std::string(10, '[')).error().Text(), "unexpected end of JSON input");
}

TEST(JsonReadTest, NumbersBeyondTheDoubleRangeAreRefused) {
  // Read as infinity they could not be written again (a configuration file would not save).
  auto big = Parse(R"({"a":[1e400]})");
  ASSERT_FALSE(big.has_value());
  EXPECT_EQ(big.error().Text(), "invalid character '0' at offset 10 of JSON input");
  EXPECT_FALSE(Parse("-1e999").has_value());
  EXPECT_TRUE(Parse("1e308").has_value());
}

TEST(JsonReadTest, ManyKeysKeepOrderAndDuplicatesReplaceInPlace) {
  // Many keys must decode in linear time; a quadratic insert takes minutes here.
  std::string text = "{";
  constexpr int kKeys = 300000;
  for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"k5\":\"again\",\"k299999\":null}";
  auto parsed = Parse(text);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->size(), static_cast<size_t>(kKeys));
  auto it = parsed->begin();
  EXPECT_EQ(it.key(), "k0");
  std::advance(it, 5);
  EXPECT_EQ(it.key(), "k5");
  EXPECT_EQ(it.value(), "again");
  EXPECT_TRUE((*parsed)["k299999"].is_null());
  // Small objects behave the same way.
  EXPECT_EQ(Parse(R"({"b":1,"a":2,"b":3})")->dump(), R"({"b":3,"a":2})");
}

}  // namespace
}  // namespace support::json
