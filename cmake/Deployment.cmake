# The deployment's own values. Placeholders of the right form; a deployment sets them at configure time.
set(GAMEHOST_ARCHIVE_WORD "gmhst2026" CACHE STRING "Nine-character word of the game archive password")
set(GAMEHOST_SIGN_KEY "gamekey" CACHE STRING "Seven lowercase letters that end every signed value")
# ".invalid" never resolves (RFC 6761): until a deployment names its server, nothing reaches out and
# the ad configuration falls back to the bundle's default.
set(GAMEHOST_SERVER_BASE "http://maker.invalid" CACHE STRING "Base address of the maker's server")
set(GAMEHOST_ANALYTICS_KEY "0123456789abcdef01234567" CACHE STRING "24 lowercase hexadecimal digits")
set(GAMEHOST_AD_UNIT_ID "ca-app-pub-0000000000000000/0000000000" CACHE STRING "Default ad unit id")
set(GAMEHOST_DEVELOPER_PAGE "https://apps.example.com/developer/id000000000" CACHE STRING "The maker's developer page in the store")
set(GAMEHOST_RATING_PAGE "https://apps.example.com/rate?bundle=%@" CACHE STRING "The store's rating page; %@ stands for the bundle identifier")

string(LENGTH "${GAMEHOST_ARCHIVE_WORD}" _word_length)
if(NOT _word_length EQUAL 9)
  message(FATAL_ERROR "GAMEHOST_ARCHIVE_WORD must have exactly nine characters")
endif()
if(NOT GAMEHOST_SIGN_KEY MATCHES "^[a-z][a-z][a-z][a-z][a-z][a-z][a-z]$")
  message(FATAL_ERROR "GAMEHOST_SIGN_KEY must be seven lowercase ASCII letters")
endif()
if(NOT GAMEHOST_ANALYTICS_KEY MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "GAMEHOST_ANALYTICS_KEY must be lowercase hexadecimal digits")
endif()
string(LENGTH "${GAMEHOST_ANALYTICS_KEY}" _key_length)
if(NOT _key_length EQUAL 24)
  message(FATAL_ERROR "GAMEHOST_ANALYTICS_KEY must have 24 digits")
endif()

# Ad network A's unit scheme: "ca-app-pub-", 16 digits, a slash and 10 digits (38 characters).
string(REPEAT "[0-9]" 16 _sixteen_digits)
string(REPEAT "[0-9]" 10 _ten_digits)
if(NOT GAMEHOST_AD_UNIT_ID MATCHES "^ca-app-pub-${_sixteen_digits}/${_ten_digits}$")
  message(FATAL_ERROR "GAMEHOST_AD_UNIT_ID must be \"ca-app-pub-\", 16 digits, \"/\" and 10 digits")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/Deployment.h.in ${CMAKE_BINARY_DIR}/generated/Deployment.h @ONLY)
add_library(deployment INTERFACE)
target_include_directories(deployment INTERFACE ${CMAKE_BINARY_DIR}/generated)
