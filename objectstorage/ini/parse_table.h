// The INI reader's parse table: for the kind of the node being built and the type of the
// next token, the parser's next state. Constant data; nothing is built at start-up.
#pragma once

#include "objectstorage/ini/ast.h"
#include "objectstorage/ini/token.h"

namespace objectstorage::ini {

enum ParseState : int {
  InvalidState = 0,
  StatementState = 1,
  StatementPrimeState = 2,
  ValueState = 3,
  OpenScopeState = 4,
  SectionState = 5,
  CloseScopeState = 6,
  SkipState = 7,
  SkipTokenState = 8,
  CommentState = 9,
  MarkCompleteState = 10,
  TerminalState = 11,
};

// The table's entry for the pair; InvalidState where it has none (no entry holds it).
ParseState parseTable(ASTKind kind, TokenType token);

// Whether the table has a row for the kind (nine kinds have one).
bool HasParseTableRow(ASTKind kind);

}  // namespace objectstorage::ini
