#include "backend/jobdata/jobdata.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <array>

namespace backend::jobdata {
namespace {

namespace pb = google::protobuf;

constexpr std::array<const char*, 38> kMessages = {
    "PutActivityFileReq",
    "PutWSTemplateFileReq",
    "PutWSDataReq",
    "PutWSTemplateDataReq",
    "PutWSTemplateTARDataReq",
    "PutActivityDataReq",
    "PutSharedDataReq",
    "GetWSDataReq",
    "GetWSTemplateDataReq",
    "GetWSTemplateTARDataReq",
    "GetActivityDataReq",
    "GetSharedDataReq",
    "DeleteWSDataReq",
    "DeleteWSTemplateDataReq",
    "DeleteWSTemplateTARDataReq",
    "DeleteActivityDataReq",
    "DeleteSharedDataReq",
    "GetWSTemplateFileRes",
    "GetActivityFileRes",
    "GetWSTemplateTARDataRes",
    "PutWSDataRes",
    "PutWSTemplateDataRes",
    "PutWSTemplateTARDataRes",
    "PutActivityDataRes",
    "PutSharedDataRes",
    "GetWSDataRes",
    "GetWSTemplateDataRes",
    "GetActivityDataRes",
    "GetSharedDataRes",
    "DeleteWSDataRes",
    "DeleteWSTemplateDataRes",
    "DeleteWSTemplateTARDataRes",
    "DeleteActivityDataRes",
    "DeleteSharedDataRes",
    "AuditData",
    "UserData",
    "FileContent",
    "ResponseMessage",
};

const pb::FileDescriptor* File() {
  Register();
  return pb::DescriptorPool::generated_pool()->FindFileByName(kFileName);
}

TEST(JobDataSchemaTest, TheRegistriesHoldTheFileAndEveryMessageInOrder) {
  ASSERT_TRUE(Register());
  const pb::FileDescriptor* file = File();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->package(), "data.v1");
  EXPECT_EQ(file->syntax(), pb::FileDescriptor::SYNTAX_PROTO3);
  EXPECT_EQ(file->dependency_count(), 0);
  ASSERT_EQ(file->message_type_count(), 38);
  EXPECT_EQ(file->enum_type_count(), 3);
  EXPECT_EQ(file->service_count(), 9);
  for (int i = 0; i < 38; ++i) {
    const std::string full = std::string("data.v1.") + kMessages[i];
    const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(full);
    ASSERT_NE(d, nullptr) << full;
    EXPECT_EQ(d->index(), i) << full;
    EXPECT_NE(pb::MessageFactory::generated_factory()->GetPrototype(d), nullptr) << full;
  }
  EXPECT_EQ(data_v1::PutActivityFileReq::descriptor()->index(), 0);
  EXPECT_EQ(data_v1::GetWSTemplateFileRes::descriptor()->index(), 17);
  EXPECT_EQ(data_v1::ResponseMessage::descriptor()->index(), 37);
  EXPECT_EQ(data_v1::DataType_descriptor()->index(), 2);
  EXPECT_EQ(data_v1::FileDataType_descriptor()->full_name(), "data.v1.FileDataType");
}

TEST(JobDataSchemaTest, ServicesAndStreamingAsDeclared) {
  const pb::FileDescriptor* file = File();
  ASSERT_NE(file, nullptr);
  int methods = 0;
  for (int i = 0; i < file->service_count(); ++i) methods += file->service(i)->method_count();
  EXPECT_EQ(methods, 19);
  EXPECT_EQ(file->FindServiceByName("ControlService")->method_count(), 0);
  const auto* tmpl = file->FindServiceByName("WorkspaceTemplateService");
  ASSERT_NE(tmpl, nullptr);
  const auto* put_file = tmpl->FindMethodByName("PutFile");
  EXPECT_TRUE(put_file->client_streaming());
  EXPECT_FALSE(put_file->server_streaming());
  EXPECT_EQ(put_file->output_type()->name(), "PutWSTemplateDataRes");
  const auto* get_file = tmpl->FindMethodByName("GetFile");
  EXPECT_TRUE(get_file->server_streaming());
  EXPECT_EQ(get_file->input_type()->name(), "GetWSTemplateDataReq");
  EXPECT_FALSE(tmpl->FindMethodByName("Get")->client_streaming());
}

// The descriptor with its JSON names serialises to exactly the schema's size: a check of every
// name, number, type and reference in the file.
TEST(JobDataSchemaTest, TheSerializedDescriptorHasTheSchemaSize) {
  pb::FileDescriptorProto proto;
  File()->CopyTo(&proto);
  File()->CopyJsonNameTo(&proto);
  EXPECT_EQ(proto.ByteSizeLong(), 7981u);
  EXPECT_EQ(proto.message_type(0).field(0).json_name(), "Requestor");
  EXPECT_EQ(proto.message_type(0).field(1).type_name(), ".data.v1.FileContent");
}

TEST(JobDataEnumTest, ValuesWithoutANamePrintAsTheirNumber) {
  EXPECT_EQ(String(static_cast<data_v1::FileDataType>(6)), "6");
  EXPECT_EQ(String(static_cast<data_v1::RequestorType>(-1)), "-1");
  EXPECT_EQ(String(data_v1::InputValues), "InputValues");
  EXPECT_EQ(String(data_v1::SVG), "SVG");
  data_v1::DataType parsed;
  ASSERT_TRUE(data_v1::DataType_Parse("Preset", &parsed));
  EXPECT_EQ(parsed, data_v1::Preset);
}

TEST(JobDataRecordTest, UnsetRecordsReadAsZeroValues) {
  const auto& put = data_v1::PutWSDataReq::default_instance();
  EXPECT_EQ(put.requestor(), data_v1::API);
  EXPECT_EQ(data_v1::PutActivityFileReq::default_instance().type(), data_v1::State);
  EXPECT_FALSE(data_v1::GetWSDataReq::default_instance().has_auditdatadetails());
  EXPECT_TRUE(data_v1::FileContent::default_instance().content().empty());
  EXPECT_FALSE(data_v1::GetSharedDataReq::default_instance().evaluate());
  EXPECT_EQ(data_v1::ResponseMessage::default_instance().code(), 0);
  data_v1::PutWSDataReq zero;
  EXPECT_EQ(zero.ByteSizeLong(), 0u);
  EXPECT_EQ(zero.SerializeAsString(), "");
}

TEST(JobDataRecordTest, DecodingMergesAndKeepsUnknownFields) {
  data_v1::DeleteWSDataReq only_account;
  only_account.set_account("acc");
  data_v1::DeleteWSDataReq record;
  record.set_objectid("obj");
  ASSERT_TRUE(record.MergeFromString(only_account.SerializeAsString()));
  EXPECT_EQ(record.objectid(), "obj");
  EXPECT_EQ(record.account(), "acc");

  const std::string unknown = std::string("\xa0\x06\x07", 3);  // field 100, varint 7
  data_v1::UserData user;
  ASSERT_TRUE(user.ParseFromString(unknown));
  EXPECT_EQ(user.SerializeAsString(), unknown);
  user.DiscardUnknownFields();
  EXPECT_EQ(user.SerializeAsString(), "");
  ASSERT_TRUE(user.ParseFromString(unknown));
  user.Clear();
  EXPECT_EQ(user.ByteSizeLong(), 0u);
}

TEST(JobDataRecordTest, TextAndJsonFormsUseTheSchemaNames) {
  data_v1::FileContent content;
  content.set_sha256sum("abc");
  EXPECT_EQ(content.ShortDebugString(), R"(Sha256sum: "abc")");
  std::string json;
  ASSERT_TRUE(pb::util::MessageToJsonString(content, &json).ok());
  EXPECT_EQ(json, R"({"Sha256sum":"abc"})");
}

}  // namespace
}  // namespace backend::jobdata
