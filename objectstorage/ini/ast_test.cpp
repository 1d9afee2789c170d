/*
 * Tests of the syntax-tree node: the printed name of each kind, the shared start node, and how
 * GetRoot, GetChildren, SetChildren and AppendChild behave for a node whose root is its first
 * child and for a node that is its own root.
 */
#include "objectstorage/ini/ast.h"

#include <gtest/gtest.h>

namespace objectstorage::ini {
namespace {

// Builds a node that is its own root: a string-literal token with RootToken set and no children,
// so two leaves compare equal when their text matches.
AST Leaf(std::u32string text) {
  AST n;
  n.Kind = ASTKindExpr;
  n.Root = newToken(TokenLit, std::move(text), StringType);
  n.RootToken = true;
  return n;
}

// Kinds 3 and 9 and any value outside 0 to 11 print as the empty string.
TEST(IniAstTest, PrintedNames) {
  const std::pair<int, std::string_view> kinds[] = {
      {0, "none"},
      {1, "start"},
      {2, "expr"},
      {3, ""},
      {4, "stmt"},
      {5, "skip"},
      {6, "expr_stmt"},
      {7, "section_stmt"},
      {8, "nested_section_stmt"},
      {9, ""},
      {10, "comment"},
      {11, "completed_stmt"},
      {12, ""},
      {-1, ""},
  };
  for (auto [v, name] : kinds) EXPECT_EQ(String(static_cast<ASTKind>(v)), name) << v;
}

TEST(IniAstTest, StartNode) {
  const AST& s = Start();
  EXPECT_EQ(s.Kind, ASTKindStart);
  EXPECT_FALSE(s.RootToken);
  EXPECT_EQ(s.Root, Token{});
  ASSERT_EQ(s.Children.size(), 1u);
  EXPECT_EQ(s.Children[0], AST{});
  EXPECT_EQ(s.GetRoot(), AST{});
  EXPECT_TRUE(s.GetChildren().empty());

  // The copy gets the leaf after its empty root child, so GetChildren returns only the leaf, while
  // Start itself keeps its single child.
  AST copy = Start();
  copy.AppendChild(Leaf(U"a"));
  EXPECT_EQ(copy.GetChildren(), std::vector<AST>{Leaf(U"a")});
  EXPECT_EQ(Start().Children.size(), 1u);  // the shared node is untouched
}

TEST(IniAstTest, NodeWhoseRootIsItsFirstChild) {
  // Even with no children, newAST stores the root as Children[0], so the node has one child but
  // GetChildren is empty.
  AST bare = newAST(ASTKindStatement, Leaf(U"root"));
  ASSERT_EQ(bare.Children.size(), 1u);
  EXPECT_TRUE(bare.GetChildren().empty());

  AST n = newAST(ASTKindExprStatement, Leaf(U"root"), {Leaf(U"a"), Leaf(U"b")});
  EXPECT_EQ(n.Kind, ASTKindExprStatement);
  EXPECT_EQ(n.Root, Token{});
  EXPECT_FALSE(n.RootToken);
  EXPECT_EQ(n.Children.size(), 3u);
  EXPECT_EQ(n.GetRoot(), Leaf(U"root"));
  EXPECT_EQ(n.GetChildren(), (std::vector<AST>{Leaf(U"a"), Leaf(U"b")}));

  // SetChildren keeps Children[0] as the root and replaces only what follows it, even when the new
  // list is empty.
  n.SetChildren({Leaf(U"c")});
  EXPECT_EQ(n.GetRoot(), Leaf(U"root"));
  EXPECT_EQ(n.GetChildren(), std::vector<AST>{Leaf(U"c")});
  n.SetChildren({});
  EXPECT_EQ(n.GetRoot(), Leaf(U"root"));
  EXPECT_TRUE(n.GetChildren().empty());

  // A node made without newAST has no root to keep: it gets the empty one.
  AST empty;
  empty.SetChildren({Leaf(U"x")});
  EXPECT_EQ(empty.GetRoot(), AST{});
  EXPECT_EQ(empty.GetChildren(), std::vector<AST>{Leaf(U"x")});
}

TEST(IniAstTest, NodeThatIsItsOwnRoot) {
  AST n = Leaf(U"self");
  EXPECT_TRUE(n.GetChildren().empty());
  // On a self-rooted node the following SetChildren replaces the whole list, so this appended leaf
  // is gone afterwards.
  n.AppendChild(Leaf(U"a"));
  n.SetChildren({Leaf(U"b"), Leaf(U"c")});
  EXPECT_EQ(n.GetChildren(), (std::vector<AST>{Leaf(U"b"), Leaf(U"c")}));
  // GetRoot returns a copy of the node itself, with its children, so the copy equals n.
  AST root = n.GetRoot();
  EXPECT_EQ(root, n);
  EXPECT_EQ(root.Root.Raw(), U"self");
}

}  // namespace
}  // namespace objectstorage::ini
