/*
 * Holds the parse table as one constant row per node kind, each row an array of next states
 * indexed by token type. parseTable finds the row by linear search and reads the column, and
 * HasParseTableRow reports whether a row exists. Kinds with no row and token types outside the
 * eight columns give InvalidState.
 */
#include "objectstorage/ini/parse_table.h"

#include <array>

namespace objectstorage::ini {
namespace {

// Matches the eight TokenType values, TokenNone through TokenComment; adding a token type needs a
// new column in every row.
constexpr size_t kTokenTypes = 8;

struct Row {
  ASTKind kind;
  std::array<ParseState, kTokenTypes> next;  // by token type, TokenNone first
};

constexpr ParseState X = InvalidState;  // no entry

// Columns: none, literal, sep, comma, op, ws, newline, comment.
constexpr Row kRows[] = {
    {ASTKindStart,
     {TerminalState, StatementState, OpenScopeState, X, X, SkipTokenState, SkipTokenState,
      CommentState}},
    {ASTKindExpr,
     {MarkCompleteState, ValueState, OpenScopeState, X, StatementPrimeState, ValueState, SkipState,
      CommentState}},
    {ASTKindEqualExpr, {X, ValueState, X, X, X, SkipTokenState, SkipState, X}},
    {ASTKindStatement,
     {MarkCompleteState, SectionState, CloseScopeState, X, X, SkipTokenState, SkipTokenState,
      CommentState}},
    {ASTKindSkipStatement,
     {TerminalState, StatementState, OpenScopeState, X, X, SkipTokenState, SkipTokenState,
      CommentState}},
    {ASTKindExprStatement,
     {TerminalState, ValueState, OpenScopeState, SkipState, ValueState, ValueState,
      MarkCompleteState, CommentState}},
    {ASTKindSectionStatement,
     {X, SectionState, CloseScopeState, X, SectionState, SectionState, SkipTokenState, X}},
    {ASTKindCommentStatement,
     {MarkCompleteState, StatementState, OpenScopeState, X, X, SkipTokenState, SkipTokenState,
      CommentState}},
    {ASTKindCompletedSectionStatement,
     {MarkCompleteState, StatementState, OpenScopeState, X, X, SkipTokenState, SkipTokenState,
      CommentState}},
};

// Linear search over nine rows; if a kind were listed twice, only its first row would ever be
// found.
constexpr const Row* FindRow(ASTKind kind) {
  for (const Row& row : kRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

ParseState parseTable(ASTKind kind, TokenType token) {
  const Row* row = FindRow(kind);
  // Guards both indices: token 8 or -1, or kind 12, returns InvalidState instead of reading past
  // the array.
  if (row == nullptr || token < 0 || static_cast<size_t>(token) >= kTokenTypes) return InvalidState;
  return row->next[static_cast<size_t>(token)];
}

bool HasParseTableRow(ASTKind kind) { return FindRow(kind) != nullptr; }

}  // namespace objectstorage::ini
