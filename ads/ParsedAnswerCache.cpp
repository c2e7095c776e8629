/*
 * Reuses the last result while the text is unchanged; otherwise reads it anew and counts the read.
 */
#include "ads/ParsedAnswerCache.h"

namespace gamehost {

const nlohmann::json& ParsedAnswerCache::parsed(const std::string& text, const Read& read) {
  if (text_ == text) return parsed_;
  // Assigned before the text is stored, so a reader that throws leaves the earlier text and result
  // paired.
  parsed_ = read(text);
  text_ = text;
  ++reads_;
  return parsed_;
}

}  // namespace gamehost
