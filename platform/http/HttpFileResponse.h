#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/http/HttpResponse.h"

namespace platform {

// A response that streams one file from disk. Its length is the file's size when it was created; the
// server opens the file before it answers, so a file that cannot be opened then gets an error answer,
// and one that shrinks afterwards ends the body short and closes the connection.
class HttpFileResponse : public HttpResponse {
 public:
  // None when the file's attributes cannot be read, or they say it is a folder.
  [[nodiscard]] static std::shared_ptr<HttpFileResponse> create(std::string path);
  ~HttpFileResponse() override;
  HttpFileResponse(const HttpFileResponse&) = delete;
  HttpFileResponse& operator=(const HttpFileResponse&) = delete;

  [[nodiscard]] std::uint64_t contentLength() const override { return length_; }
  [[nodiscard]] std::optional<std::string> contentType() const override { return contentType_; }
  void setContentType(std::optional<std::string> type) { contentType_ = std::move(type); }
  [[nodiscard]] std::optional<Error> openBody() override;
  [[nodiscard]] std::optional<std::size_t> readData(std::uint64_t offset, std::span<char> buffer) override;
  int bodyFileDescriptor() override;
  [[nodiscard]] const std::string& filePath() const { return path_; }

 protected:
  HttpFileResponse(std::string path, std::uint64_t length);
  // The file's size from its attributes; none when they cannot be read or name a folder.
  [[nodiscard]] static std::optional<std::uint64_t> fileLength(const std::string& path);

 private:
  // Opens the file at first use; false when it cannot be opened.
  bool open();

  std::string path_;
  std::uint64_t length_ = 0;
  std::optional<std::string> contentType_;
  int descriptor_ = -1;
};

}  // namespace platform
