#include "vantrel/errors.h"

#include "hostkit/common/rest/errors.h"
#include "support/fmt.h"
#include "support/http_client.h"

namespace vantrel {

namespace {

// The service's JSON numbers are read as 64-bit floats for the text form, so that large
// and small magnitudes print in exponent form whether or not the body wrote a fraction (also
// a number kept as written: 123456789012345678901234567890 prints as 1.2345678901234568e+29).
support::json::Value AsFloats(const support::json::Value& v) {
  if (support::json::IsNumber(v)) {
    if (auto d = support::json::ToDouble(v)) return support::json::Value(*d);
    return v;
  }
  if (v.is_array()) {
    support::json::Value out = support::json::Value::array();
    for (const auto& e : v) out.push_back(AsFloats(e));
    return out;
  }
  if (v.is_object()) {
    support::json::Value out = support::json::Value::object();
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = AsFloats(it.value());
    return out;
  }
  return v;
}

// True when a number of v lies beyond the double range: read as floats, the body holds no
// error object at all (1e400 has no float), so it is shown as it came.
bool HoldsNumberBeyondDouble(const support::json::Value& v) {
  if (support::json::IsNumber(v)) return !support::json::ToDouble(v);
  if (v.is_array() || v.is_object())
    for (const auto& e : v)
      if (HoldsNumberBeyondDouble(e)) return true;
  return false;
}

}  // namespace

std::string ErrorResponse::Text() const {
  return support::Sprintf("Status Code: \t%d\nMessage: \t%s\n", StatusCode,
                          support::EchoedBody(Message));
}

std::string GenericError::Text() const {
  std::string out;
  for (const auto& [key, value] : Values)
    out += support::Sprintf("%v:\t%v\n", key, support::FmtArg::FromJson(AsFloats(value)));
  if (out.size() <= support::kEchoedBodyBytes) return out;
  return support::EchoedBody(out) + "\n";  // cut, but still ending its line
}

support::Error NewErrorResponse(const support::Error& err) {
  const auto* failed = err.As<hostkit::rest::ErrorResponse>();
  if (failed == nullptr || failed->StatusCode == 0) return err;
  return support::Error::Make<ErrorResponse>(failed->Message, failed->StatusCode);
}

support::Error FailedAnswerError(int status, const std::string& body) {
  if (auto parsed = support::json::Parse(body);
      parsed && parsed->is_object() && !parsed->empty() && !HoldsNumberBeyondDouble(*parsed)) {
    std::map<std::string, support::json::Value> values;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) values[it.key()] = it.value();
    return support::Error::Make<GenericError>(std::move(values));
  }
  return support::Error::Make<ErrorResponse>(body, status);
}

support::Error NoRecordError() {
  return support::Error::New("The service's answer holds no record.");
}

}  // namespace vantrel
