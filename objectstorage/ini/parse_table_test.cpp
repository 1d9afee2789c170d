/*
 * Checks every entry of the parse table against a text copy of it. Each row is a space-separated
 * list of state names, one per token-type column, looked up in kStates. Kinds with no row must
 * give InvalidState in every column. A second test passes kinds and token types that are outside
 * the enums.
 */
#include "objectstorage/ini/parse_table.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace objectstorage::ini {
namespace {

// Maps each name used in kWant to its state; "-" marks a pair that has no entry.
const std::map<std::string, ParseState> kStates = {
    {"-", InvalidState},
    {"Statement", StatementState},
    {"StatementPrime", StatementPrimeState},
    {"Value", ValueState},
    {"OpenScope", OpenScopeState},
    {"Section", SectionState},
    {"CloseScope", CloseScopeState},
    {"Skip", SkipState},
    {"SkipToken", SkipTokenState},
    {"Comment", CommentState},
    {"MarkComplete", MarkCompleteState},
    {"Terminal", TerminalState},
};

// The table as the format describes it; columns: none, literal, sep, comma, op, ws, newline,
// comment. Kinds not listed have no row.
const std::pair<ASTKind, const char*> kWant[] = {
    {ASTKindStart, "Terminal Statement OpenScope - - SkipToken SkipToken Comment"},
    {ASTKindExpr, "MarkComplete Value OpenScope - StatementPrime Value Skip Comment"},
    {ASTKindEqualExpr, "- Value - - - SkipToken Skip -"},
    {ASTKindStatement, "MarkComplete Section CloseScope - - SkipToken SkipToken Comment"},
    {ASTKindSkipStatement, "Terminal Statement OpenScope - - SkipToken SkipToken Comment"},
    {ASTKindExprStatement, "Terminal Value OpenScope Skip Value Value MarkComplete Comment"},
    {ASTKindSectionStatement, "- Section CloseScope - Section Section SkipToken -"},
    {ASTKindCommentStatement, "MarkComplete Statement OpenScope - - SkipToken SkipToken Comment"},
    {ASTKindCompletedSectionStatement,
     "MarkComplete Statement OpenScope - - SkipToken SkipToken Comment"},
};

TEST(IniParseTableTest, EveryEntry) {
  std::map<int, std::string> rows;
  for (auto [kind, row] : kWant) rows[kind] = row;
  // Walks every kind from none to completed section, so kinds 0, 8 and 9 must report no row and
  // are checked against the all-dash line.
  for (int kind = ASTKindNone; kind <= ASTKindCompletedSectionStatement; ++kind) {
    SCOPED_TRACE(String(static_cast<ASTKind>(kind)));
    const bool has_row = rows.contains(kind);
    EXPECT_EQ(HasParseTableRow(static_cast<ASTKind>(kind)), has_row);
    std::istringstream want(has_row ? rows[kind] : "- - - - - - - -");
    for (int token = TokenNone; token <= TokenComment; ++token) {
      std::string name;
      // Reads the next name in column order; at() throws if the text names a state that kStates
      // lacks.
      want >> name;
      EXPECT_EQ(parseTable(static_cast<ASTKind>(kind), static_cast<TokenType>(token)),
                kStates.at(name))
          << String(static_cast<TokenType>(token));
    }
  }
}

// Kinds 12 and -1 have no row, and token types 8 and -1 fall outside the eight columns.
TEST(IniParseTableTest, PairsOutsideTheTable) {
  EXPECT_EQ(parseTable(static_cast<ASTKind>(12), TokenLit), InvalidState);
  EXPECT_EQ(parseTable(static_cast<ASTKind>(-1), TokenLit), InvalidState);
  EXPECT_EQ(parseTable(ASTKindStart, static_cast<TokenType>(8)), InvalidState);
  EXPECT_EQ(parseTable(ASTKindStart, static_cast<TokenType>(-1)), InvalidState);
}

}  // namespace
}  // namespace objectstorage::ini
