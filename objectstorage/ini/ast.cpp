#include "objectstorage/ini/ast.h"

#include <array>

namespace objectstorage::ini {
namespace {

// Indexed by kind; the equal expression and the completed nested section have no printed name.
constexpr std::array<std::string_view, 12> kKindNames = {
    "none",      "start",        "expr",
    "",          "stmt",         "skip",
    "expr_stmt", "section_stmt", "nested_section_stmt",
    "",          "comment",      "completed_stmt"};

}  // namespace

std::string_view String(ASTKind k) {
  return k >= 0 && static_cast<size_t>(k) < kKindNames.size() ? kKindNames[static_cast<size_t>(k)]
                                                              : std::string_view();
}

void AST::AppendChild(AST child) { Children.push_back(std::move(child)); }

AST AST::GetRoot() const {
  if (RootToken) return *this;
  if (Children.empty()) return AST{};
  return Children.front();
}

std::vector<AST> AST::GetChildren() const {
  if (Children.empty()) return {};
  if (RootToken) return Children;
  return std::vector<AST>(Children.begin() + 1, Children.end());
}

void AST::SetChildren(std::vector<AST> children) {
  if (RootToken) {
    Children = std::move(children);
    return;
  }
  // A node with no root yet gets the empty one, so that the first child stays a child.
  AST root = Children.empty() ? AST{} : std::move(Children.front());
  Children = std::move(children);
  Children.insert(Children.begin(), std::move(root));
}

AST newAST(ASTKind kind, AST root, std::vector<AST> children) {
  AST node;
  node.Kind = kind;
  node.Children.reserve(children.size() + 1);
  node.Children.push_back(std::move(root));
  for (auto& c : children) node.Children.push_back(std::move(c));
  return node;
}

const AST& Start() {
  static const AST start = newAST(ASTKindStart, AST{});
  return start;
}

}  // namespace objectstorage::ini
