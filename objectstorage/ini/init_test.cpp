#include "objectstorage/ini/init.h"

#include <gtest/gtest.h>

#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/ini/ast.h"
#include "objectstorage/ini/parse_table.h"
#include "objectstorage/ini/shared_config.h"
#include "objectstorage/ini/token.h"

namespace objectstorage::ini {
namespace {

// Start-up makes nothing; what it leaves to first use must be right when it is first read.
TEST(IniInitTest, StartUpValuesAreRight) {
  Init();
  // The start node is kind start over the empty node, and the empty token has no type,
  // value type, base or characters.
  EXPECT_EQ(Start(), (AST{ASTKindStart, Token{}, false, {AST{}}}));
  EXPECT_EQ(emptyToken(), (Token{TokenNone, NoneType, 0, U""}));
  // The row the parser reads first, by token type.
  const std::pair<TokenType, ParseState> start_row[] = {
      {TokenNone, TerminalState}, {TokenLit, StatementState},   {TokenSep, OpenScopeState},
      {TokenComma, InvalidState}, {TokenOp, InvalidState},      {TokenWS, SkipTokenState},
      {TokenNL, SkipTokenState},  {TokenComment, CommentState},
  };
  for (const auto& [token, state] : start_row)
    EXPECT_EQ(parseTable(ASTKindStart, token), state) << token;

  const std::pair<const support::Error*, std::string> errors[] = {
      {&ErrSharedConfigSourceCollision(),
       "only source profile or credential source can be specified, not both"},
      {&ErrSharedConfigECSContainerEnvVarEmpty(),
       "EcsContainer was specified as the credential_source, but "
       "'AWS_CONTAINER_CREDENTIALS_RELATIVE_URI' was not "
       "set"},
      {&ErrSharedConfigInvalidCredSource(),
       "credential source values must be EcsContainer, Ec2InstanceMetadata, or Environment"},
  };
  for (const auto& [err, message] : errors) {
    const auto* coded = err->As<awserr::Error>();
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(coded->Code(), "SharedConfigErr");
    EXPECT_EQ(coded->Message(), message);
    EXPECT_FALSE(coded->OrigErr());
    EXPECT_EQ(err->Text(), "SharedConfigErr: " + message);
  }
  EXPECT_EQ(SharedConfigStateFromEnv, 0);
  EXPECT_EQ(SharedConfigDisable, 1);
  EXPECT_EQ(SharedConfigEnable, 2);
}

}  // namespace
}  // namespace objectstorage::ini
