/*
 * Checks the template renderer against one JSON object. Each case parses a template, renders it
 * against the same data and compares the output exactly. A second test shows templates that fail
 * to parse, and plain text passing through RenderTemplate unchanged.
 */
#include "support/text_template.h"

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(TextTemplateTest, FieldsAndControl) {
  auto data = json::Value::parse(
      R"({"Name":"vantrel","Count":2,"Items":[{"N":"a"},{"N":"b"}],"Empty":[],"Sub":{"X":"y"},"Names":["p","q"]})");
  struct Case {
    std::string tmpl, want;
  } cases[] = {
      {"Hi {{.Name}} and {{ .Name }}", "Hi vantrel and vantrel"},
      {"{{.Missing}}", "<no value>"},
      {"{{.Sub.X}}", "y"},
      {"{{range .Items}}[{{.N}}]{{end}}", "[a][b]"},
      {"{{range .Empty}}x{{else}}none{{end}}", "none"},
      {"{{if .Empty}}yes{{else if .Count}}count{{else}}no{{end}}", "count"},
      {"{{with .Sub}}{{.X}}{{end}}", "y"},
      {"a{{\"\\t\"}}b", "a\tb"},
      {"{{join .Names \", \"}}", "p, q"},
      {"{{range $i, $e := .Names}}{{$i}}={{$e}} {{end}}", "0=p 1=q "},
      {"  {{- .Name -}}  !", "vantrel!"},
      {"{{$.Name}}", "vantrel"},
  };
  // Both ASSERTs stream the template text and the error, so the failing case is named. A case that
  // fails to parse or render stops the loop, and later cases go unchecked until it passes.
  for (const auto& c : cases) {
    auto t = TextTemplate::Parse(c.tmpl);
    ASSERT_TRUE(t) << c.tmpl << ": " << t.error().Text();
    auto out = t->Render(data);
    ASSERT_TRUE(out) << c.tmpl << ": " << out.error().Text();
    EXPECT_EQ(*out, c.want) << c.tmpl;
  }
}

TEST(TextTemplateTest, ErrorsAndPlainText) {
  // An if with no end fails to parse, and so does an action with no closing braces.
  EXPECT_FALSE(TextTemplate::Parse("{{if .A}}x"));
  EXPECT_FALSE(TextTemplate::Parse("{{.A"));
  // Text with no actions comes back exactly as written, percent sign included.
  EXPECT_EQ(RenderTemplate("no fields 100%", json::Value::object()), "no fields 100%");
}

}  // namespace
}  // namespace support
