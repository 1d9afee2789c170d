/*
 * Tests the job-data schema through the protocol-buffer run time. It finds the schema file in the
 * generated pool and checks its counts, services and streaming flags. It fills every message by
 * reflection and round-trips it through the wire and JSON forms. Smaller tests check enumeration
 * text, default values, merging, unknown fields and the field names used in text and JSON output.
 * File and Fill are the helpers that the schema tests share.
 */
#include "backend/jobdata/jobdata.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace backend::jobdata {
namespace {

namespace pb = google::protobuf;

// The schema as the generated pool has it: registered when the program started, before any of
// its records or descriptors is used.
const pb::FileDescriptor* File() {
  // Null when the file was never registered, which each caller asserts before use.
  return pb::DescriptorPool::generated_pool()->FindFileByName(kFileName);
}

// Sets every field of m to a value of its type that is not the zero value: two elements in a
// repeated field, the last value of an enumeration, nested messages filled down to depth.
void Fill(pb::Message& m, int depth) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const pb::FieldDescriptor* f = d->field(i);
    // Repeated fields get two elements, so the round trip also checks element order.
    for (int k = 0; k < (f->is_repeated() ? 2 : 1); ++k) {
      // Values derive from the field number so that fields differ from one another. Field 3 gets
      // 4, then 5, and no value is ever zero, because proto3 does not write a zero scalar and the
      // round trip would then test nothing.
      const int n = f->number() + k + 1;
      // Strings carry the field name and element index, such as "account-0", so a mix-up between
      // fields shows in the printed diff.
      const std::string text = f->name() + "-" + std::to_string(k);
      switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
          f->is_repeated() ? r->AddInt32(&m, f, n) : r->SetInt32(&m, f, n);
          break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
          f->is_repeated() ? r->AddInt64(&m, f, n) : r->SetInt64(&m, f, n);
          break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
          f->is_repeated() ? r->AddUInt32(&m, f, n) : r->SetUInt32(&m, f, n);
          break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
          f->is_repeated() ? r->AddUInt64(&m, f, n) : r->SetUInt64(&m, f, n);
          break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
          f->is_repeated() ? r->AddDouble(&m, f, n + 0.5) : r->SetDouble(&m, f, n + 0.5);
          break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
          f->is_repeated() ? r->AddFloat(&m, f, n + 0.5f) : r->SetFloat(&m, f, n + 0.5f);
          break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
          f->is_repeated() ? r->AddBool(&m, f, true) : r->SetBool(&m, f, true);
          break;
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
          const pb::EnumDescriptor* e = f->enum_type();
          // The last declared value is chosen because the first value of a proto3 enumeration is
          // numbered zero and would not be written.
          const pb::EnumValueDescriptor* v = e->value(e->value_count() - 1);
          f->is_repeated() ? r->AddEnum(&m, f, v) : r->SetEnum(&m, f, v);
          break;
        }
        case pb::FieldDescriptor::CPPTYPE_STRING: {
          // Bytes get a byte that is no UTF-8, as a file's content may hold.
          const std::string value = text + (f->type() == f->TYPE_BYTES ? "\xff" : "");
          f->is_repeated() ? r->AddString(&m, f, value) : r->SetString(&m, f, value);
          break;
        }
        // Nested messages are filled only while depth is above zero, which bounds recursion
        // through message types that contain themselves; at depth 0 the field stays unset.
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
          if (depth > 0)
            Fill(f->is_repeated() ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), depth - 1);
          break;
      }
    }
  }
}

// Every message of the schema, looked up by its name as the run time does, is made by the
// generated factory and comes back equal from its wire form and from its JSON form (by the
// schema's names), with every field set.
TEST(JobDataSchemaTest, EveryMessageRoundTripsThroughItsWireAndJsonForms) {
  const pb::FileDescriptor* file = File();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->package(), "data.v1");
  EXPECT_EQ(file->syntax(), pb::FileDescriptor::SYNTAX_PROTO3);
  EXPECT_EQ(file->message_type_count(), 38);
  EXPECT_EQ(file->enum_type_count(), 3);
  for (int i = 0; i < file->message_type_count(); ++i) {
    const std::string name = file->message_type(i)->full_name();
    SCOPED_TRACE(name);
    const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    ASSERT_NE(d, nullptr);
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(d);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetDescriptor(), d);

    std::unique_ptr<pb::Message> filled(prototype->New());
    // Depth 2 fills the top message and two levels of nested messages beneath it.
    Fill(*filled, 2);
    const std::string wire = filled->SerializeAsString();
    // Every filled value is non-zero, so any message with fields writes bytes; only a field-less
    // message serializes to nothing.
    EXPECT_EQ(wire.empty(), d->field_count() == 0);
    std::unique_ptr<pb::Message> decoded(prototype->New());
    ASSERT_TRUE(decoded->ParseFromString(wire));
    EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*decoded, *filled))
        << decoded->ShortDebugString() << " != " << filled->ShortDebugString();

    std::string json;
    // The bytes fields' 0xff byte survives JSON because proto JSON writes bytes as base64.
    ASSERT_TRUE(pb::util::MessageToJsonString(*filled, &json).ok());
    std::unique_ptr<pb::Message> from_json(prototype->New());
    ASSERT_TRUE(pb::util::JsonStringToMessage(json, from_json.get()).ok()) << json;
    EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*from_json, *filled)) << json;
  }
}

TEST(JobDataSchemaTest, ServicesAndStreamingAsDeclared) {
  const pb::FileDescriptor* file = File();
  ASSERT_NE(file, nullptr);
  int methods = 0;
  // Sums the methods over every service in the file.
  for (int i = 0; i < file->service_count(); ++i) methods += file->service(i)->method_count();
  EXPECT_EQ(methods, 19);
  // ControlService is declared with no methods.
  EXPECT_EQ(file->FindServiceByName("ControlService")->method_count(), 0);
  const auto* tmpl = file->FindServiceByName("WorkspaceTemplateService");
  ASSERT_NE(tmpl, nullptr);
  const auto* put_file = tmpl->FindMethodByName("PutFile");
  // PutFile streams its requests from the client and answers once; GetFile instead streams its
  // answers.
  EXPECT_TRUE(put_file->client_streaming());
  EXPECT_FALSE(put_file->server_streaming());
  EXPECT_EQ(put_file->output_type()->name(), "PutWSTemplateDataRes");
  const auto* get_file = tmpl->FindMethodByName("GetFile");
  EXPECT_TRUE(get_file->server_streaming());
  EXPECT_EQ(get_file->input_type()->name(), "GetWSTemplateDataReq");
  EXPECT_FALSE(tmpl->FindMethodByName("Get")->client_streaming());
}

TEST(JobDataEnumTest, ValuesWithoutANamePrintAsTheirNumber) {
  // 6 has no name in FileDataType, so its decimal number is printed; -1 for RequestorType shows
  // that the sign is kept.
  EXPECT_EQ(String(static_cast<data_v1::FileDataType>(6)), "6");
  EXPECT_EQ(String(static_cast<data_v1::RequestorType>(-1)), "-1");
  EXPECT_EQ(String(data_v1::InputValues), "InputValues");
  EXPECT_EQ(String(data_v1::SVG), "SVG");
  data_v1::DataType parsed;
  // DataType_Parse is the generated reverse lookup from a value name to its number.
  ASSERT_TRUE(data_v1::DataType_Parse("Preset", &parsed));
  EXPECT_EQ(parsed, data_v1::Preset);
}

TEST(JobDataRecordTest, UnsetRecordsReadAsZeroValues) {
  const auto& put = data_v1::PutWSDataReq::default_instance();
  // Unset enumeration fields read as the value numbered zero, here API and State; unset strings,
  // bools and numbers read as empty, false and 0, and an unset message field reports no presence.
  EXPECT_EQ(put.requestor(), data_v1::API);
  EXPECT_EQ(data_v1::PutActivityFileReq::default_instance().type(), data_v1::State);
  EXPECT_FALSE(data_v1::GetWSDataReq::default_instance().has_auditdatadetails());
  EXPECT_TRUE(data_v1::FileContent::default_instance().content().empty());
  EXPECT_FALSE(data_v1::GetSharedDataReq::default_instance().evaluate());
  EXPECT_EQ(data_v1::ResponseMessage::default_instance().code(), 0);
  data_v1::PutWSDataReq zero;
  // A message holding only defaults writes no bytes at all.
  EXPECT_EQ(zero.ByteSizeLong(), 0u);
  EXPECT_EQ(zero.SerializeAsString(), "");
}

TEST(JobDataRecordTest, DecodingMergesAndKeepsUnknownFields) {
  data_v1::DeleteWSDataReq only_account;
  only_account.set_account("acc");
  data_v1::DeleteWSDataReq record;
  record.set_objectid("obj");
  // MergeFromString keeps the fields already set and adds those from the input, so both objectid
  // and account end up set.
  ASSERT_TRUE(record.MergeFromString(only_account.SerializeAsString()));
  EXPECT_EQ(record.objectid(), "obj");
  EXPECT_EQ(record.account(), "acc");

  const std::string unknown = std::string("\xa0\x06\x07", 3);  // field 100, varint 7
  data_v1::UserData user;
  // A field number the schema lacks is kept as an unknown field and written back unchanged;
  // DiscardUnknownFields and Clear both drop it.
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
  // Both forms show the field name with the capital letter it has in the schema.
  EXPECT_EQ(content.ShortDebugString(), R"(Sha256sum: "abc")");
  std::string json;
  ASSERT_TRUE(pb::util::MessageToJsonString(content, &json).ok());
  EXPECT_EQ(json, R"({"Sha256sum":"abc"})");
}

}  // namespace
}  // namespace backend::jobdata
