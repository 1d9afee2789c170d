#include "vantrel/uploads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/retry_client.h"
#include "hostkit/common/rest/destination.h"
#include "hostkit/terminal/visible_text.h"
#include "support/fmt.h"
#include "support/http_client.h"
#include "support/json.h"
#include "support/multipart.h"
#include "support/strings.h"
#include "vantrel/client.h"
#include "vantrel/errors.h"

namespace vantrel {

namespace {

std::string BaseName(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return "/";
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The path is shown as one line.
support::Error SystemError(const char* op, const std::string& path, int err) {
  return support::Errorf("%s %s: %s", op, hostkit::terminal::VisibleLine(path), std::strerror(err));
}

// What a pipe or a device gives, up to the bound.
support::Result<std::string> ReadUnsized(int fd, const std::string& path) {
  std::string content;
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return support::Fail(SystemError("read", path, errno));
    if (n == 0) return content;
    if (static_cast<size_t>(n) > kMaxUnsizedUploadBytes - content.size())
      return support::Fail(
          support::Errorf("read %s: file too large", hostkit::terminal::VisibleLine(path)));
    content.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  const bool rooted = path.front() == '/';
  std::vector<std::string_view> elements;
  size_t fixed = 0;  // leading ".." elements of a relative path, which cannot be resolved
  size_t i = 0;
  while (i < path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view element = path.substr(i, end - i);
    i = end + 1;
    if (element.empty() || element == ".") continue;
    if (element == "..") {
      if (elements.size() > fixed) {
        elements.pop_back();
      } else if (!rooted) {
        elements.push_back(element);
        ++fixed;
      }
      continue;
    }
    elements.push_back(element);
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < elements.size(); ++k) {
    if (k > 0) out += '/';
    out += elements[k];
  }
  return out.empty() ? "." : out;
}

support::Result<TarUploadBody> OpenTarUploadBody(std::string_view path) {
  const std::string cleaned = CleanPath(path);
  int fd = ::open(cleaned.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return support::Fail(SystemError("open", cleaned, errno));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return support::Fail(SystemError("read", cleaned, err));
  }
  // Held from here on, so that the file is closed on every way out; the request holds it while
  // it is sent. Its name is for the errors of the send, the path shown as one line.
  auto file = std::make_shared<support::BodyFile>(
      fd, S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0,
      hostkit::terminal::VisibleLine(cleaned));
  if (S_ISDIR(st.st_mode)) return support::Fail(SystemError("read", cleaned, EISDIR));
  support::MultipartWriter writer;
  if (support::Error err = writer.AddFileHead("file", BaseName(cleaned))) return support::Fail(err);
  TarUploadBody body;
  body.content_type = writer.ContentType();
  if (S_ISREG(st.st_mode)) {
    body.pieces.push_back({writer.Take(), nullptr});
    body.pieces.push_back({{}, std::move(file)});
  } else {
    // No size to announce before sending: read it whole, under the bound.
    auto content = ReadUnsized(fd, cleaned);
    if (!content) return support::Fail(content.error());
    body.pieces.push_back({writer.Take() + *content, nullptr});
  }
  body.pieces.push_back({writer.Finish(), nullptr});
  return body;
}

support::Result<v1::TemplateRepoTarUploadResponse> Client::UploadTarToWorkspace(
    const std::string& workspaceID, const std::string& templateID,
    const std::string& uploadfilepath) {
  // The path before the file, so that an empty id reads nothing either.
  auto path =
      IdPath("/v1/workspaces/{workspace_id}/template_data/{template_id}/template_repo_upload",
             {workspaceID, templateID});
  if (!path) return support::Fail(path.error());
  auto body = OpenTarUploadBody(uploadfilepath);
  if (!body) return support::Fail(body.error());

  support::HttpRequest request;
  request.method = "PUT";
  request.url = serverURL_ + *path;
  auto set = [&request](std::string_view name, std::string value) {
    request.headers.emplace_back(support::CanonicalHeaderKey(name), std::move(value));
  };
  set("Accept-Language", LangHeader());
  set(RequestOriginHeader, origin_);
  set(RequestIDHeader, reqID_);
  set("Authorization", token_);
  set("X-feature-upload-tar-workspace",
      environment_.getenv("X_FEATURE_UPLOAD_TAR").value_or(std::string()));
  set("Content-Type", body->content_type);
  request.body_stream = std::move(body->pieces);
  request.has_body = true;

  // Its own transport: a large template may take as long as it needs while it moves.
  support::HttpClientOptions options;
  options.limits = support::MovingTransferLimits(support::kRecordBodyBytes);
  options.origin_bound_headers = core::CredentialHeaders();
  support::HttpClient http(options);
  auto response = http.Send(request);
  if (!response) return support::Fail(response.error());
  if (response->status < 200 || response->status > 299)
    return support::Fail(FailedAnswerError(response->status, response->body));
  v1::TemplateRepoTarUploadResponse result;
  if (support::Error err = support::json::Decode(response->body, result)) return support::Fail(err);
  if (support::json::FirstValueIsNull(response->body)) return support::Fail(NoRecordError());
  return result;
}

support::Result<v2::TemplateRepoTarUploadResponse> Client::UploadTarToAction(
    const std::string& id, const std::string& uploadfilepath) {
  // The path before the file, so that an empty id reads nothing either.
  auto request = PathRequest("PUT", "/v2/actions/{action_id}/template_repo_upload", {id});
  if (!request) return support::Fail(request.error());
  auto body = OpenTarUploadBody(uploadfilepath);
  if (!body) return support::Fail(body.error());
  request->Set("Accept", "application/json");
  request->Set("Content-Type", body->content_type);
  request->BodyStream(std::move(body->pieces));
  return Send<v2::TemplateRepoTarUploadResponse>(*request);
}

}  // namespace vantrel
