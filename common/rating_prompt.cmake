# The rating prompt. The five store links are build settings.
set(TOBBELKIN_RATE_URL_GOOGLE "market://details?id=com.tobbelkin.piano" CACHE STRING
    "Rating link when the target store is Google Play")
set(TOBBELKIN_RATE_URL_APPLE "itms-apps://itunes.apple.com/app/id0000000000?action=write-review"
    CACHE STRING "Rating link when the target store is Apple's App Store")
set(TOBBELKIN_RATE_URL_AMAZON "https://www.amazon.com/gp/mas/dl/android?p=com.tobbelkin.piano"
    CACHE STRING "Rating link when the target store is Amazon")
set(TOBBELKIN_RATE_URL_XIAOMI "https://app.mi.com/details?id=com.tobbelkin.piano" CACHE STRING
    "Rating link when the build's store setting names Xiaomi")
# On a desktop (no store of the four) the software centre's page of the app: GNOME
# Software and KDE Discover open appstream:// links by the metainfo's id.
set(TOBBELKIN_RATE_URL_WEB "appstream://${TOBBELKIN_APP_ID}" CACHE STRING
    "Rating link for any other store: the software centre's page of the app")

tobbelkin_library(common_rating_rules SOURCES rating_rules.cpp DEPS common_data)
target_compile_definitions(common_rating_rules PRIVATE
  TOBBELKIN_RATE_URL_GOOGLE="${TOBBELKIN_RATE_URL_GOOGLE}"
  TOBBELKIN_RATE_URL_APPLE="${TOBBELKIN_RATE_URL_APPLE}"
  TOBBELKIN_RATE_URL_AMAZON="${TOBBELKIN_RATE_URL_AMAZON}"
  TOBBELKIN_RATE_URL_XIAOMI="${TOBBELKIN_RATE_URL_XIAOMI}"
  TOBBELKIN_RATE_URL_WEB="${TOBBELKIN_RATE_URL_WEB}")

# The prompt itself draws with the engine and the dialog kit: made once the common library
# exists (this file is read before the library is defined).
function(_tobbelkin_rating_prompt_library)
  if(TARGET common)
    tobbelkin_library(common_rating
      SOURCES "${CMAKE_SOURCE_DIR}/common/rating_prompt.cpp"
      DEPS common common_rating_rules)
  endif()
endfunction()
cmake_language(DEFER CALL _tobbelkin_rating_prompt_library)
