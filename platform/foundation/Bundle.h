#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The application bundle: a folder of resources with its information property list "Info.plist".
class Bundle {
 public:
  explicit Bundle(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The application's bundle as it is now. A later setMainPath makes a new one and leaves this one
  // whole for as long as it is held.
  [[nodiscard]] static std::shared_ptr<const Bundle> main();
  static void setMainPath(const std::filesystem::path& folder);

  [[nodiscard]] const std::filesystem::path& bundlePath() const { return folder_; }
  // The path of resource `name` (which may hold folders, "media/launch") with extension `type`, when a
  // file is there.
  [[nodiscard]] std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                                     const std::string& type) const;
  // The information property list, read afresh on every call; none when missing or unreadable.
  [[nodiscard]] std::optional<nlohmann::json> infoDictionary() const;
  // A text value of the information property list.
  [[nodiscard]] std::optional<std::string> infoString(const std::string& key) const;

  // Reads an XML or binary property list into JSON form (dates become seconds since 1970, data
  // becomes base64 text); none when the file is missing or not a property list.
  [[nodiscard]] static std::optional<nlohmann::json> readPropertyList(const std::filesystem::path& file);

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
