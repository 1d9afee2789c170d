#include "objectstorage/ini/init.h"

#include <gtest/gtest.h>

#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/ini/ast.h"
#include "objectstorage/ini/parse_table.h"
#include "objectstorage/ini/shared_config.h"
#include "objectstorage/ini/token.h"

namespace objectstorage::ini {
namespace {

// Identities of every start-up value, to show that a second Init makes nothing anew.
std::vector<const void*> Identities() {
  return {&Start(), &emptyToken(), ErrSharedConfigSourceCollision().As<support::ErrorInfo>(),
          ErrSharedConfigECSContainerEnvVarEmpty().As<support::ErrorInfo>(),
          ErrSharedConfigInvalidCredSource().As<support::ErrorInfo>()};
}

TEST(IniInitTest, MakesEveryValueOnce) {
  Init();
  EXPECT_EQ(Start().Kind, ASTKindStart);
  EXPECT_EQ(emptyToken().Type(), TokenNone);
  EXPECT_EQ(parseTable(ASTKindStart, TokenNone), TerminalState);

  const std::pair<const support::Error*, std::string> errors[] = {
      {&ErrSharedConfigSourceCollision(), "only source profile or credential source can be specified, not both"},
      {&ErrSharedConfigECSContainerEnvVarEmpty(),
       "EcsContainer was specified as the credential_source, but 'AWS_CONTAINER_CREDENTIALS_RELATIVE_URI' was not "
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

  auto before = Identities();
  Init();
  EXPECT_EQ(Identities(), before);
}

}  // namespace
}  // namespace objectstorage::ini
