#include "support/json.h"

#include "support/fmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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
    return Fields("Sample", Field("text", &Sample::text),
                  Field("opt_text", &Sample::opt_text, kOmitEmpty), Field("list", &Sample::list),
                  Field("omitted_list", &Sample::omitted_list, kOmitEmpty),
                  Field("map", &Sample::map), Field("small", &Sample::small, kOmitEmpty),
                  Field("big", &Sample::big), Field("f32", &Sample::f32),
                  Field("f64", &Sample::f64), Field("inner", &Sample::inner, kOmitEmpty),
                  Field("opt_inner", &Sample::opt_inner, kOmitEmpty),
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
  EXPECT_EQ(
      Encode(s),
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
      // The edges of the plain run: NUL and US are escaped, space and DEL go as they are.
      {std::string("a\0 b\x7f\x1f", 6), false, "\"a\\u0000 b\x7f\\u001f\""},
      {"<a>&", true, R"("\u003ca\u003e\u0026")"},
      {"<a>&", false, R"("<a>&")"},
      {"\u2028\u2029", false, R"("\u2028\u2029")"},
      {"\xff"
       "x",
       true, R"("\ufffdx")"},
      {"h\xc3\xa9", true, "\"h\xc3\xa9\""},
      // C1 controls are terminal commands; the no-break space after them is not.
      {"\xc2\x80\xc2\x9b"
       "2J\xc2\x9f\xc2\xa0",
       false, "\"\\u0080\\u009b2J\\u009f\xc2\xa0\""},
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
  } cases[] = {{0, "0"},           {1, "1"},       {0.1, "0.1"},
               {1e-6, "0.000001"}, {1e-7, "1e-7"}, {1e20, "100000000000000000000"},
               {1e21, "1e+21"},    {-2.5, "-2.5"}, {123456789, "123456789"}};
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
  EXPECT_EQ(
      Encode(v, {.escape_html = true, .indent = "  ", .prefix = ""}),
      "{\n  \"a\": {\n    \"x\": 1.5,\n    \"y\": []\n  },\n  \"b\": [\n    1,\n    {}\n  ],\n"
      "  \"c\": 12345678901234567890\n}");
}

TEST(JsonReadTest, MatchesKeysAndKeepsGoingAfterWrongTypes) {
  Sample s;
  s.text = "keep";
  Error err =
      Decode(R"({"TEXT":"x","text":"exact","small":"no","big":5,"unknown":1,"flag":true})", s);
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

struct Counted {
  Marked<int64_t> count;
  static constexpr auto JsonFields() { return Fields("Counted", Field("count", &Counted::count)); }
};

// A marked integer reads and writes as a plain one, and tells whether the document held it,
// whichever decoder reads it.
TEST(JsonReadTest, MarkedIntegersTellWhetherTheDocumentHeldThem) {
  const struct {
    const char* doc;
    std::optional<int64_t> count;
  } cases[] = {
      {R"({"count":5})", 5},
      {R"({"count":0})", 0},
      {R"({"COUNT":-7})", -7},
      {R"({})", std::nullopt},
      {R"({"count":null})", std::nullopt},
      {R"({"other":1})", std::nullopt},
      // A repeated key goes the tree's way, which keeps its last value.
      {R"({"count":1,"count":null})", std::nullopt},
      {R"({"count":null,"count":2})", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    Counted pulled, tree;
    EXPECT_FALSE(Decode(c.doc, pulled));
    EXPECT_FALSE(DecodeValue(*Parse(c.doc), tree));
    EXPECT_EQ(pulled.count.IfHeld(), c.count);
    EXPECT_EQ(tree.count.IfHeld(), c.count);
    EXPECT_EQ(Encode(pulled), support::Sprintf(R"({"count":%d})", c.count.value_or(0)));
  }
  Counted wrong;
  EXPECT_EQ(Decode(R"({"count":1.5})", wrong).Text(),
            "json: cannot unmarshal number 1.5 into field Counted.count of type int64");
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

TEST(JsonReadTest, SyntaxErrorsNameTheByteAtFault) {
  const std::string end = "unexpected end of JSON input";
  const auto at = [](const char* quoted, int64_t offset) {
    return Sprintf("invalid character %s at offset %d of JSON input", quoted, offset);
  };
  struct Case {
    std::string doc;
    std::string want;
  } cases[] = {
      // A token that does not fit where it stands is at fault at its last byte...
      {R"([1 "abc"])", at("'\"'", 7)},
      {"[1 true]", at("'e'", 6)},
      {"[1 12]", at("'2'", 4)},
      {"[1] 23", at("'3'", 5)},
      {"nullnull", at("'l'", 7)},
      {"{1:2}", at("'1'", 1)},
      {R"({"a" "b"})", at("'\"'", 7)},
      {R"([1e400 2])", at("'2'", 7)},
      // ... or at its first faulty byte when it is broken itself.
      {"[1 tru]", at("']'", 6)},
      {"[1 12.]", at("']'", 6)},
      {"-0-", end},
      // Punctuation, and a byte that starts no token, at itself.
      {"[,1]", at("','", 1)},
      {"[1,]", at("']'", 3)},
      {R"({"a":1,})", at("'}'", 7)},
      {"[1:2]", at("':'", 2)},
      {"\xC3\xA9", at("'\\xc3'", 0)},
      // In strings: the byte that breaks the escape, a raw control character, the end.
      {R"(["\u12x"])", at("'x'", 6)},
      {R"(["\x"])", at("'x'", 3)},
      {"[\"a\x01\"]", at("'\\x01'", 3)},
      {R"(["\u12)", end},
      // A byte order mark is passed over at the very start only, and counts in offsets.
      {"\xEF\xBB\xBF[1,]", at("']'", 6)},
      {"\xEF\xBB\xBF", end},
      {"\xEF\xBB\x80", at("'\\x80'", 2)},
      {" \xEF\xBB\xBF"
       "1",
       at("'\\xef'", 1)},
      {"\xFF[]", at("'\\xbf'", 1)},  // read as U+FFFD, whose first bytes are no mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    auto parsed = Parse(c.doc);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().Text(), c.want);
  }
  auto marked = Parse("\xEF\xBB\xBF{\"a\":1}");
  ASSERT_TRUE(marked.has_value()) << marked.error().Text();
  EXPECT_EQ(Encode(*marked), R"({"a":1})");
}

TEST(JsonReadTest, ANulByteIsNotTheEndOfTheDocument) {
  for (const std::string& text : {std::string("[1]\0trailing", 12), std::string("1\0", 2)}) {
    auto parsed = Parse(text);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_EQ(parsed.error().Text(),
              support::Sprintf("invalid character '\\x00' at offset %d of JSON input",
                               static_cast<int64_t>(text.find('\0'))));
    Value v;
    EXPECT_TRUE(Decode(text, v));
  }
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
  EXPECT_EQ(Parse(std::string(5000, '[')).error().Text(),
            "JSON input nested deeper than 1000 levels");
  EXPECT_EQ(Parse(std::string(10, '[')).error().Text(), "unexpected end of JSON input");
}

TEST(JsonNumberTest, KeptAsWrittenWhereNoIntegerOrDoubleHoldsThem) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: written as read
    bool kept;
  } cases[] = {
      {"9223372036854775807", nullptr, false},
      {"-9223372036854775808", nullptr, false},
      {"-9223372036854775809", nullptr, true},
      {"18446744073709551615", nullptr, false},
      {"18446744073709551616", nullptr, true},
      {"18446744073709551617", nullptr, true},
      {"123456789012345678901234567890", nullptr, true},
      {"100000000000000000000000", nullptr, true},
      {"1e400", nullptr, true},
      {"-1E+400", nullptr, true},
      {"1e-400", nullptr, true},
      {"3.14159265358979323846264338327950288", nullptr, true},
      {"0.30000000000000004", nullptr, false},
      {"5e-324", nullptr, false},
      // A double that gives the same decimal value back keeps the wire's form of a double.
      {"1.5", nullptr, false},
      {"0.10", "0.1", false},
      {"1E3", "1000", false},
      {"2.5e-3", "0.0025", false},
      {"1e21", "1e+21", false},
      {"0e-400", "0", false},
      {"0.0", "0", false},
      // A negative zero keeps its text: as a double it would be written "-0", which reads as
      // the integer 0.
      {"-0", nullptr, true},
      {"-0.0", nullptr, true},
      {"-0e400", nullptr, true},
      {"-0.000E-5", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const std::string want = c.out ? c.out : c.in;
    auto tree = Parse(c.in);
    ASSERT_TRUE(tree.has_value()) << tree.error().Text();
    EXPECT_EQ(IsKeptNumber(*tree), c.kept);
    EXPECT_TRUE(IsNumber(*tree));
    EXPECT_EQ(Encode(*tree), want);
    Value pulled;
    EXPECT_FALSE(Decode(c.in, pulled));
    EXPECT_EQ(pulled, *tree);
    EXPECT_EQ(Encode(NumberValue(c.in)), want);
  }
}

TEST(JsonNumberTest, KeptNumbersInFreeFormValues) {
  const char* doc =
      R"({"z":[1e400,-9223372036854775809],"a":{"n":123456789012345678901234567890,"m":1}})";
  auto v = Parse(doc);
  ASSERT_TRUE(v.has_value()) << v.error().Text();
  EXPECT_EQ(Encode(*v, {.escape_html = false, .indent = "  ", .prefix = ""}),
            "{\n  \"a\": {\n    \"m\": 1,\n    \"n\": 123456789012345678901234567890\n  },\n"
            "  \"z\": [\n    1e400,\n    -9223372036854775809\n  ]\n}");
  std::string streamed;
  EXPECT_FALSE(EncodeTo(*v, {}, [&](std::string_view piece) { streamed += piece; }));
  EXPECT_EQ(streamed, Encode(*v));
  // %v prints the text as written, as it prints an integer.
  EXPECT_EQ(Sprintf("%v", FmtArg::FromJson(*v)),
            "map[a:map[m:1 n:123456789012345678901234567890] z:[1e400 -9223372036854775809]]");
  EXPECT_EQ(Sprintf("%s|%d", FmtArg::FromJson((*v)["z"][0]), FmtArg::FromJson((*v)["z"][0])),
            "1e400|%!d(number=1e400)");
  // A copy and a comparison see the same number.
  Value copy = *v;
  EXPECT_EQ(copy, *v);
  EXPECT_NE(Parse("1e400").value(), Parse("1e401").value());
}

TEST(JsonNumberTest, TypedFieldsReadKeptNumbersAsTheNumbers) {
  struct Case {
    const char* doc;
    const char* error;  // "" for none
    double f64;
  } cases[] = {
      {R"({"big":123456789012345678901234567890})",
       "json: cannot unmarshal number 123456789012345678901234567890 into field Sample.big of type "
       "int64",
       0},
      {R"({"big":-9223372036854775809})",
       "json: cannot unmarshal number -9223372036854775809 into field Sample.big of type int64", 0},
      {R"({"f64":123456789012345678901234567890})", "", 1.2345678901234568e+29},
      {R"({"f64":3.14159265358979323846264338327950288})", "", 3.141592653589793},
      {R"({"f64":1e-400})", "", 0},
      {R"({"f64":1e400})",
       "json: cannot unmarshal number 1e400 into field Sample.f64 of type float64", 0},
      {R"({"f32":1e400})",
       "json: cannot unmarshal number 1e400 into field Sample.f32 of type float32", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    Sample s;
    EXPECT_EQ(Decode(c.doc, s).Text(), c.error);
    EXPECT_EQ(s.f64, c.f64);
    EXPECT_EQ(s.big, 0);
  }
  EXPECT_EQ(ToDouble(Parse("-1e-400").value()), -0.0);
  EXPECT_FALSE(ToDouble(Parse("-1e400").value()));
  EXPECT_FALSE(ToDouble(Value("1")));
}

// An error names a number of an answer by at most its first 40 digits and how many it has:
// a service may send millions of them. Both decoders say the same.
TEST(JsonNumberTest, ErrorsNameALongNumberByItsHead) {
  const std::string d40 = "1234567890123456789012345678901234567890";
  const std::string huge(10'000'000, '7');
  const struct {
    std::string number;
    std::string named;
  } cases[] = {
      {"3.5", "3.5"},
      {"-1.5e-400", "-1.5e-400"},
      {d40, d40},
      {"-" + d40, "-" + d40},
      {d40 + "1", d40 + "... (41 digits)"},
      {"-" + d40 + "12", "-" + d40 + "... (42 digits)"},
      {"1." + d40 + "5e400", "1." + d40.substr(0, 39) + "... (45 digits)"},
      {"1e" + d40 + "12345", "1e" + d40.substr(0, 39) + "... (46 digits)"},
      {huge, std::string(40, '7') + "... (10000000 digits)"},
      {"-0." + std::string(100'000, '7') + "E+7",
       "-0." + std::string(39, '7') + "... (100002 digits)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number.substr(0, 60));
    const std::string doc = R"({"big":)" + c.number + "}";
    const std::string want =
        "json: cannot unmarshal number " + c.named + " into field Sample.big of type int64";
    Sample pulled;
    EXPECT_EQ(Decode(doc, pulled).Text(), want);
    auto tree = Parse(doc);
    ASSERT_TRUE(tree);
    Sample from_tree;
    EXPECT_EQ(DecodeValue(*tree, from_tree).Text(), want);
  }
}

// A time of an answer that does not read is quoted whole up to 16 KiB (a quarter of what a body
// echo keeps, as a quoted byte takes up to four), else by that much of its head.
TEST(JsonReadTest, ATimeThatDoesNotReadIsQuotedWithinABound) {
  const auto repeat = [](std::string_view piece, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
  };
  const std::string head(16384, 'x');
  const struct {
    std::string text;  // as the document writes it
    std::string quoted;
  } cases[] = {
      {"yesterday", R"("yesterday")"},
      {head, "\"" + head + "\""},
      {head + "y", "\"" + head + "\"... (1 more byte)"},
      {head + std::string(10'000'000, 'y'), "\"" + head + "\"... (10000000 more bytes)"},
      // Cut before a character, not inside it.
      {"a" + repeat("\u00e9", 8192), "\"a" + repeat("\u00e9", 8191) + "\"... (2 more bytes)"},
      // Controls quote to four bytes each: the quote stays within 64 KiB.
      {repeat("\\u0001", 16385), "\"" + repeat("\\x01", 16384) + "\"... (1 more byte)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    Sample s;
    EXPECT_EQ(Decode(R"({"when":")" + c.text + "\"}", s).Text(),
              "parsing time " + c.quoted + " as RFC 3339: invalid time");
  }
}

TEST(JsonNumberTest, NegativeZerosReadAsZerosAndKeepTheirSign) {
  // Integer fields take "-0" as 0 and refuse the other forms, as they refuse 0.0.
  struct Case {
    const char* doc;
    const char* error;  // "" for none
  } cases[] = {
      {R"({"big":-0,"small":-0})", ""},
      {R"({"big":-0.0})", "json: cannot unmarshal number -0.0 into field Sample.big of type int64"},
      {R"({"small":-0e400})",
       "json: cannot unmarshal number -0e400 into field Sample.small of type int32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    Sample s;
    s.big = s.small = 7;
    EXPECT_EQ(Decode(c.doc, s).Text(), c.error);
    EXPECT_EQ(s.big, *c.error ? 7 : 0);
  }
  for (const char* doc : {R"({"f64":-0,"f32":-0})", R"({"f64":-0.0,"f32":-0e400})"}) {
    SCOPED_TRACE(doc);
    Sample s;
    s.f64 = s.f32 = 1;
    EXPECT_FALSE(Decode(doc, s));
    EXPECT_TRUE(s.f64 == 0 && std::signbit(s.f64));
    EXPECT_TRUE(s.f32 == 0 && std::signbit(s.f32));
  }
  // A negative zero the writer writes reads back as one.
  Sample s;
  s.f64 = -0.0;
  Sample again;
  again.f64 = 1;
  EXPECT_FALSE(Decode(Encode(s), again));
  EXPECT_TRUE(again.f64 == 0 && std::signbit(again.f64));
  auto any = Parse(Encode(Value(-0.0)));
  ASSERT_TRUE(any.has_value());
  EXPECT_TRUE(IsNegativeZero(*any));
  EXPECT_FALSE(IsNegativeZero(Parse("-1e-400").value()));
  EXPECT_FALSE(IsNegativeZero(Parse("0").value()));
}

TEST(JsonNumberTest, NumbersBeyondTheDoubleRangeDoNotMoveSyntaxErrors) {
  // A broken document holding 1e400 fails where the same document holding 1e300 fails.
  for (std::string doc : std::initializer_list<std::string>{
           R"([1e400,])", R"({"a":1e400,"b":})", R"({1e400:1})", R"([1e400 2])", R"([1e400)",
           R"([1e400.5])", R"(["x\"1e400",1e400,tru])", R"([1e400]x)", std::string("[1e400]\0", 8),
           R"([-1e400e])", R"({"a":[1,1e400,)"}) {
    SCOPED_TRACE(doc);
    std::string finite = doc;
    for (size_t at; (at = finite.find("1e400")) != std::string::npos;)
      finite.replace(at, 5, "1e300");
    auto big = Parse(doc);
    auto small = Parse(finite);
    ASSERT_FALSE(small.has_value());
    ASSERT_FALSE(big.has_value());
    EXPECT_EQ(big.error().Text(), small.error().Text());
  }
}

TEST(JsonNumberTest, ManyNumbersBeyondTheDoubleRangeParseInLinearTime) {
  // Each is read once, not one pass over the document per number.
  std::string doc = "[";
  for (int i = 0; i < 100000; ++i) doc += "1e400,-2E+999,";
  doc += "0]";
  auto v = Parse(doc);
  ASSERT_TRUE(v.has_value()) << v.error().Text();
  ASSERT_EQ(v->size(), 200001u);
  EXPECT_EQ(KeptNumberText((*v)[199999]), "-2E+999");
  EXPECT_EQ(Parse(doc + "x").error().Text(),
            Sprintf("invalid character 'x' at offset %d of JSON input",
                    static_cast<int64_t>(doc.size())));
}

std::string Repeated(std::string_view unit, size_t times) {
  std::string out;
  out.reserve(unit.size() * times);
  for (size_t i = 0; i < times; ++i) out += unit;
  return out;
}

TEST(JsonReadTest, TheFirstValueEndsWhereItsEscapesLetItEnd) {
  // value: the first value, or the text where none ends (follows then empty); follows: what is
  // after it.
  struct Case {
    const char* name;
    std::string value;
    std::string follows;
    bool ends;
  };
  const std::string backslashes = Repeated("\\", 100000);
  const std::string newlines = Repeated("\\n", 100000);
  const Case cases[] = {
      {"a run of 2 before the quote", R"("a\\")", " tail", true},
      {"a run of 4 before the quote", R"("a\\\\")", R"("b")", true},
      {"a run of 1 escapes the quote", R"("a\" tail)", "", false},
      {"a run of 3 escapes the quote", R"("a\\\" tail)", "", false},
      {"a run of 3, then the quote", R"("a\\\"")", "]", true},
      {"a run of 3, then more text", R"("a\\\" tail")", " x", true},
      {"escaped quotes inside", R"("say \"hi\"")", R"( "next")", true},
      {"the text ends in a backslash", R"("abc\)", "", false},
      {"the text ends after a run of 2", R"("abc\\)", "", false},
      {"the text ends in a run of escapes", "\"" + newlines, "", false},
      {"a long odd run escapes the quote", "\"" + backslashes + "\\\" x", "", false},
      {"a long even run before the quote", "\"" + backslashes + "\"", " x", true},
      {"a long run of escaped quotes", "\"" + Repeated(R"(\")", 100000) + "\"", "\"", true},
      {"a long run of every escape", "\"" + Repeated(R"(\n\\\")", 50000) + "\"", "\n", true},
      {"an escape at the very start", R"("\nabc")", ",", true},
      {"an escaped quote at the very start", R"("\"abc")", "}", true},
      {"a run of 2 alone", R"("\\")", R"("\\")", true},
      {"an empty string", R"("")", R"("")", true},
      {"a long run, then nested values",
       R"({"name":")" + newlines + R"(","list":[{"a":"\\"},["\"]",{"}":"\\\""}]]})", R"( {"b":1})",
       true},
      {"brackets inside strings", R"(["]",{"}":"[{"},"\\]"])", "]", true},
      {"strings side by side in an array", R"(["\n\n","\\\\","\"\"",""])", ",[]", true},
      {"an object, then another", R"({"a":"\\"})", R"({"b":2})", true},
      {"a number, then a comma", "12", ",3", true},
      {"blanks, then a string", " \t\r\n\"\\\\\"", " ", true},
      // A byte order mark is passed over at the very start only.
      {"a byte order mark, then an object", "\xEF\xBB\xBF{\"a\":1}", " {}", true},
      {"a byte order mark and blanks, then a number", "\xEF\xBB\xBF \n12", ",3", true},
      {"a byte order mark alone", "\xEF\xBB\xBF", "", false},
  };
  for (const Case& c : cases) {
    const size_t end = internal::FirstValueEnd(c.value + c.follows);
    EXPECT_EQ(end, c.ends ? c.value.size() : std::string_view::npos) << c.name;
  }
}

TEST(JsonReadTest, AnAnswerThatOpensWithAByteOrderMarkIsRead) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string doc = R"({"text":"a","list":["b"],"inner":{"name":"c"}})";
  // The reader takes the mark as the tree does, rather than leaving the document to it.
  Sample pulled;
  ASSERT_TRUE(PullDecode(mark + doc, pulled).has_value());
  Sample first;
  EXPECT_FALSE(DecodeFirst(mark + doc + "\n{\"text\":\"next\"}", first));
  for (const Sample* s : {&pulled, &first}) {
    EXPECT_EQ(s->text, "a");
    EXPECT_EQ(s->list, std::vector<std::string>{"b"});
    EXPECT_EQ(s->inner.name, "c");
  }
  auto tree = ParseFirst(mark + doc + " trailing");
  ASSERT_TRUE(tree) << tree.error().Text();
  EXPECT_EQ(*tree, *Parse(doc));
  // Anywhere else it is no blank, and offsets count it.
  EXPECT_EQ(ParseFirst(" " + mark + doc).error().Text(),
            "invalid character '\\xef' at offset 1 of JSON input");
  EXPECT_EQ(ParseFirst(mark + "[1,]").error().Text(),
            "invalid character ']' at offset 6 of JSON input");
  Sample twice;
  EXPECT_EQ(DecodeFirst(mark + mark + doc, twice).Text(),
            "invalid character '\\xef' at offset 3 of JSON input");
}

// An answer holds no record exactly when the value that DecodeFirst and ParseFirst take is null.
TEST(JsonReadTest, AFirstValueIsNullWhereTheDecoderReadsNull) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::pair<std::string, bool> cases[] = {
      {"null", true},
      {mark + "null", true},
      {mark + " \r\n\tnull\n", true},
      {"null{\"id\":1}", true},
      {"null,", true},
      {"nullx", false},
      {"nul", false},
      {"", false},
      {mark, false},
      {" " + mark + "null", false},  // a mark only at the very start
      {mark + mark + "null", false},
      {"\fnull", false},
      {"\"null\"", false},
      {"[null]", false},
      {"{}", false},
  };
  for (const auto& [text, is_null] : cases) {
    EXPECT_EQ(FirstValueIsNull(text), is_null) << text;
    auto first = ParseFirst(text);
    EXPECT_EQ(first && first->is_null(), is_null) << text;
  }
}

TEST(JsonReadTest, AStringOfManyEscapesIsReadInOnePass) {
  // 4 MiB of escapes: a scan that searches again for the quote after each of them would take
  // hours here.
  const size_t count = size_t{1} << 21;
  const std::string text = "{\"name\":\"" + Repeated("\\n", count) + "\"} trailing";
  EXPECT_EQ(internal::FirstValueEnd(text), text.size() - std::string_view(" trailing").size());
  std::map<std::string, std::string> record;
  ASSERT_FALSE(DecodeFirst(text, record));
  EXPECT_EQ(record["name"], std::string(count, '\n'));
}

TEST(JsonReadTest, LoneSurrogateEscapesReadAsTheReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string escaped;  // between the quotes
    std::string want;
  } cases[] = {
      {R"(\ud800)", fffd},
      {R"(\udc00)", fffd},
      {R"(\uDBFF)", fffd},
      {R"(\ud800x)", fffd + "x"},
      {R"(a\udfff\n)", "a" + fffd + "\n"},
      {R"(\udc00\ud800)", fffd + fffd},
      {R"(\ud800\u0041)", fffd + "A"},
      {R"(\ud800\\udc00)", fffd + "\\udc00"},
      // A pair is one character, also after a lone high surrogate.
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {R"(\ud800\ud800\udc00)", fffd + "\xF0\x90\x80\x80"},
      {R"(\ud800\udc00\udc00)", "\xF0\x90\x80\x80" + fffd},
      // An escaped backslash before the letters is no escape of a surrogate.
      {R"(\\ud800)", R"(\ud800)"},
      // A low surrogate's raw bytes are not UTF-8 and are replaced as such.
      {"\\ud800\xED\xB0\x80", fffd + SanitizeUtf8("\xED\xB0\x80")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escaped);
    const std::string doc = R"({"text":")" + c.escaped + R"(","any":[")" + c.escaped + R"("]})";
    auto tree = Parse(doc);
    ASSERT_TRUE(tree.has_value()) << tree.error().Text();
    EXPECT_EQ((*tree)["text"], c.want);
    Sample s;
    EXPECT_FALSE(Decode(doc, s));
    EXPECT_EQ(s.text, c.want);
    EXPECT_EQ(s.any, Value::array({c.want}));
    // The reader takes the document itself rather than leaving it to the tree.
    if (IsValidUtf8(doc)) {
      Sample pulled;
      EXPECT_TRUE(PullDecode(doc, pulled).has_value());
    }
    auto key = Parse(R"({")" + c.escaped + R"(":1})");
    ASSERT_TRUE(key.has_value()) << key.error().Text();
    EXPECT_EQ(key->begin().key(), c.want);
  }
}

TEST(JsonReadTest, LoneSurrogatesDoNotMoveSyntaxErrors) {
  // A broken document holding a lone surrogate fails where the same document holding a plain
  // escape fails.
  for (std::string doc : std::initializer_list<std::string>{
           R"(["\ud800",])", R"(["\udc00" 1])", R"({"\ud800" 1})", R"(["\ud800\u00zz"])",
           R"(["\ud800\u12"])", R"(["\ud800\x"])", R"(["\ud800)", R"(["\ud800\)",
           "[\"\\ud800\x01\"]", R"(["\ud800\ud800\udc00",tru])", R"(["\ud800",1e400,x])",
           R"([1e400,"\udfff" "x"])"}) {
    SCOPED_TRACE(doc);
    std::string plain = doc;
    for (const char* lone : {"\\ud800", "\\udc00", "\\udfff"})
      for (size_t at; (at = plain.find(lone)) != std::string::npos;)
        plain.replace(at, 6, "\\u0041");
    auto lone = Parse(doc);
    auto written = Parse(plain);
    ASSERT_FALSE(written.has_value());
    ASSERT_FALSE(lone.has_value());
    EXPECT_EQ(lone.error().Text(), written.error().Text());
  }
}

TEST(JsonReadTest, ManyKeysKeepOrderAndDuplicatesReplaceInPlace) {
  // Many keys must decode in linear time; a quadratic insert takes minutes here.
  std::string text = "{";
  constexpr int kKeys = 300000;
  for (int i = 0; i < kKeys; ++i)
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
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

// Decoding straight from the text must give exactly what decoding through the tree gives: the
// same record and the same first error, whether the reader takes the document or leaves it to
// the tree. Checked on hand-picked documents and on byte-level mutations of them.
template <class T>
void ExpectSameAsTree(const std::string& doc, const T& start) {
  T tree = start;
  auto parsed = Parse(doc);
  const Error tree_err = parsed ? DecodeValue(*parsed, tree) : parsed.error();
  T pulled = start;
  const Error pulled_err = Decode(doc, pulled);
  EXPECT_EQ(pulled_err.Text(), tree_err.Text()) << doc;
  EXPECT_EQ(Encode(pulled), Encode(tree)) << doc;
  // A value written out and read again is written the same: passing through changes nothing.
  if (parsed) {
    const std::string once = Encode(*parsed);
    auto again = Parse(once);
    ASSERT_TRUE(again.has_value()) << once;
    EXPECT_EQ(Encode(*again), once) << doc;
  }
}

const char* const kDecodingCases[] = {
    R"({"text":"a","opt_text":"b","list":["x",null,"y"],"map":{"k":"v","n":null},"small":7,)"
    R"("big":-9007199254740993,"f32":1.5,"f64":2.5e-3,"inner":{"name":"i"},"opt_inner":{"name":"o"},)"
    R"("when":"2026-01-02T03:04:05.123+02:00","any":{"z":[1,{"b":2,"a":1}],"a":null},"flag":true})",
    R"({"TEXT":"folded","Text":"again","text":"exact"})",
    R"({"text":1,"small":"7","list":{},"map":[],"inner":"x","when":"not a time","flag":0})",
    R"({"small":2147483648,"big":18446744073709551615,"f32":1e39,"f64":-0,"small":1})",
    R"({"text":"a","text":"b"})",
    R"({"map":{"k":1,"k":"2"}})",
    R"({"any":{"k":1,"j":2,"k":3}})",
    R"({"list":null,"map":null,"opt_text":null,"inner":null,"any":null,"text":null})",
    R"({"text":"\u00e9\ud83d\ude00\n\t\"\\\/\b\f\r\u0000"})",
    R"({"text":"\ud83d"})",
    R"({"text":"\ude00x"})",
    R"({"text":"\ud800\ud800\udc00\udc00","any":{"\udbff":["\udc00\ud800"]},"\ud800":1})",
    R"({"text":"\ud800\u00zz"})",
    R"({"f64":-0e400,"big":-0,"small":-0.0,"any":[-0,-0.0,-0E+3]})",
    R"({"text":"raw	tab"})",
    R"({"big":1e400})",
    R"({"big":1e-400})",
    R"({"f64":123456789012345678901234567890})",
    R"({"any":[1e400,-123456789012345678901234567890,18446744073709551616,3.14159265358979323846]})",
    R"({"f64":1e400,"f32":123456789012345678901234567890,"any":-9223372036854775809})",
    R"({"map":{"k":1e-400},"list":[1E+400],"small":99999999999999999999})",
    R"({"big":-})",
    R"({"big":01})",
    R"({"big":1.})",
    R"({"big":.5})",
    R"({"big":1e})",
    R"({"unknown":{"deep":[1,2,{"x":[]}]},"text":"kept"})",
    R"({"unknown":[1,}],"text":"x"})",
    R"({"text":"a",})",
    R"({,"text":"a"})",
    R"({"text" "a"})",
    R"([1,])",
    R"([,1])",
    R"({"text":"a"} trailing)",
    R"({"text":"a"}   )",
    "\xEF\xBB\xBF{\"text\":\"bom\"}",
    "{\"text\":\"bad \xff utf8\"}",
    "",
    "   ",
    "null",
    "true",
    "[]",
    "{}",
    "\"text\"",
    "12",
    R"({"\u0074ext":"escaped key","Ｔext":"wide"})",
    R"({"ſmall":3})",
    R"({"opt_inner":{"name":1,"name":"x"}})",
    R"({"opt_inner":{},"inner":{}})",
    R"({"list":["a",1,["b"],{"c":1},true]})",
    R"({"when":5,"f32":"x","f64":true})",
};

TEST(JsonReadTest, StraightDecodingMatchesTheTree) {
  Sample prefilled;
  prefilled.text = "before";
  prefilled.list = std::vector<std::string>{"old"};
  prefilled.map = std::map<std::string, std::string>{{"k", "old"}};
  prefilled.small = 5;
  for (const char* doc : kDecodingCases) {
    ExpectSameAsTree<Sample>(doc, Sample{});
    ExpectSameAsTree<Sample>(doc, prefilled);
    ExpectSameAsTree<std::vector<Sample>>(std::string("[") + doc + "," + doc + "]", {});
    ExpectSameAsTree<Value>(doc, Value());
    ExpectSameAsTree<std::map<std::string, Value>>(doc, {});
  }
  // Mutations: bytes dropped, repeated or replaced by JSON punctuation.
  std::mt19937 rng(20261215);
  const std::string punctuation = "{}[]\",:\\ 0-eE.nu\x01";
  for (const char* doc : kDecodingCases) {
    const std::string base(doc);
    if (base.empty()) continue;
    for (int round = 0; round < 60; ++round) {
      std::string m = base;
      const int edits = 1 + static_cast<int>(rng() % 3);
      for (int e = 0; e < edits && !m.empty(); ++e) {
        const size_t at = rng() % m.size();
        switch (rng() % 3) {
          case 0:
            m.erase(at, 1);
            break;
          case 1:
            m.insert(at, 1, m[at]);
            break;
          default:
            m[at] = punctuation[rng() % punctuation.size()];
        }
      }
      ExpectSameAsTree<Sample>(m, Sample{});
      ExpectSameAsTree<Value>(m, Value());
    }
  }
}

TEST(JsonReadTest, PlainDocumentsAreDecodedWithoutTheTree) {
  // The reader must take ordinary answers itself, or the listing pays for the tree again.
  for (const char* doc : {kDecodingCases[0], kDecodingCases[2], kDecodingCases[6],
                          kDecodingCases[7], kDecodingCases[8]}) {
    Sample s;
    EXPECT_TRUE(PullDecode(doc, s).has_value()) << doc;
  }
  // A repeated field (also by another spelling), a repeated map key and broken syntax go the
  // tree's way.
  for (const char* doc : {R"({"text":"a","text":"b"})", R"({"text":"a","TEXT":"b"})",
                          R"({"map":{"k":"1","k":"2"}})", R"({"text":)"}) {
    Sample s;
    s.text = "unchanged";
    EXPECT_FALSE(PullDecode(doc, s).has_value()) << doc;
    EXPECT_EQ(s.text, "unchanged");
  }
  std::string deep = std::string(kMaxDepth + 1, '[') + std::string(kMaxDepth + 1, ']');
  Value v;
  EXPECT_EQ(Decode(deep, v).Text(), "JSON input nested deeper than 1000 levels");
}

}  // namespace
}  // namespace support::json
