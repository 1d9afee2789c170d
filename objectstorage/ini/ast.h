// The syntax tree of the INI reader: node kinds with their printed names and the node record,
// whose first child is its root unless the node is its own root.
#pragma once

#include <string_view>
#include <vector>

#include "objectstorage/ini/token.h"

namespace objectstorage::ini {

enum ASTKind : int {
  ASTKindNone = 0,
  ASTKindStart = 1,
  ASTKindExpr = 2,
  ASTKindEqualExpr = 3,
  ASTKindStatement = 4,
  ASTKindSkipStatement = 5,
  ASTKindExprStatement = 6,
  ASTKindSectionStatement = 7,
  ASTKindNestedSectionStatement = 8,
  ASTKindCompletedNestedSectionStatement = 9,
  ASTKindCommentStatement = 10,
  ASTKindCompletedSectionStatement = 11,
};

// Printed name; "" for a kind without one.
std::string_view String(ASTKind k);

struct AST {
  ASTKind Kind = ASTKindNone;
  Token Root;
  bool RootToken = false;  // false: the root is Children's first element
  std::vector<AST> Children;

  // Appends at the end of Children, whatever RootToken says.
  void AppendChild(AST child);
  // The node itself when it is its own root, else Children's first element (the empty node
  // when there is none).
  AST GetRoot() const;
  // Children without the root.
  std::vector<AST> GetChildren() const;
  // Replaces the children and keeps the root.
  void SetChildren(std::vector<AST> children);

  bool operator==(const AST&) const = default;
};

// A node of the kind whose Children are the root followed by the children.
AST newAST(ASTKind kind, AST root, std::vector<AST> children = {});

// The tree's start node: kind start over the empty node.
const AST& Start();

}  // namespace objectstorage::ini
