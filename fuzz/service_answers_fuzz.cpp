// The service's answers as the commands handle them: the end of their first value found, decoded
// into the records, printed as tables and as JSON, and turned into the error text of a failed
// answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness.h"
#include "support/json.h"
#include "utils/pretty_json.h"
#include "utils/tables_v1.h"
#include "vantrel/errors.h"
#include "vantrel/models_v1.h"

namespace {

// The body parsed once into the document tree, for every record's comparison.
using Tree = support::Result<support::json::Value>;

// Decoding straight from the text must give what decoding through the document tree gives.
template <class T>
void SameAsTree(const Tree& parsed, const T& record, const support::Error& err) {
  T tree{};
  const support::Error tree_err =
      parsed ? support::json::DecodeValue(*parsed, tree) : parsed.error();
  if (tree_err.Text() != err.Text()) fuzz::Broken("decoding error differs from the tree's");
  if (support::json::Encode(tree) != support::json::Encode(record))
    fuzz::Broken("decoded record differs from the tree's");
}

// An answer is decoded from its first value, what follows it ignored (support::json::DecodeFirst):
// that value must end inside the answer, and a whole document (after a byte order mark, which
// both pass over) ends where its text does, blanks aside.
void FirstValueEnds(const std::string& body, const Tree& parsed) {
  const size_t end = support::json::internal::FirstValueEnd(body);
  if (end != std::string::npos && end > body.size()) fuzz::Broken("the first value ends past it");
  if (!parsed) return;
  if (end == std::string::npos || body.find_first_not_of(" \t\r\n", end) != std::string::npos)
    fuzz::Broken("the first value of a whole document ends before it");
}

// An answer holds no record exactly when the first value that the decoders take is null: the
// look at its head alone must agree with the whole parse.
void NullAsParsed(const std::string& body) {
  const auto first = support::json::ParseFirst(body);
  if (support::json::FirstValueIsNull(body) != (first && first->is_null()))
    fuzz::Broken("the null test disagrees with the parse of the first value");
}

template <class T>
void Show(const std::string& body, const Tree& parsed,
          void (*table)(const T&, hostkit::terminal::UI&)) {
  T record{};
  const support::Error err = support::json::Decode(body, record);
  SameAsTree(parsed, record, err);
  if (err) return;
  fuzz::BufferUI ui;
  table(record, *ui.ui);
  (void)utils::PrintPrettyJSON(record, *ui.ui);
  // With colour off nothing printed holds an escape character: the tables make the service's
  // visible and the JSON writer escapes them.
  if (ui.out.str().find('\x1b') != std::string::npos) fuzz::Broken("escape character printed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const Tree parsed = support::json::Parse(body);
  FirstValueEnds(body, parsed);
  NullAsParsed(body);
  Show<vantrel::WorkspaceResponse>(body, parsed, utils::PrintWorkspaceTable);
  Show<vantrel::WorkspaceResponseList>(body, parsed, utils::PrintWorkspaceListTable);
  Show<vantrel::VersionResponse>(body, parsed, utils::PrintVersionTable);
  Show<vantrel::WorkspaceActions>(body, parsed, utils::PrintAllActions);
  Show<vantrel::TerraformCommandsResponse>(body, parsed, utils::PrintTerraformCommandResultTable);
  (void)vantrel::FailedAnswerError(500, body).Text();
  return 0;
}
