// The rules of the rating prompt that need no engine: when it may open, how it counts its
// showings, and which store link it opens.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tobbelkin {

// From this launch on the menu offers the prompt.
inline constexpr int kRateFromLaunch = 3;

// The five rating links, build settings (see common/rating_prompt.cmake).
struct RatingLinks {
  std::string google, apple, amazon, xiaomi, web;
};
const RatingLinks& buildRatingLinks();

// True when the prompt may open: not answered for good (`rated`), not turned off by a
// grown-up (`askRating` false), not locked, and the
// launch counter `starts` at kRateFromLaunch or more. A record without these keys counts
// as a first launch that was never answered.
bool mayShowRating(const nlohmann::json& record, bool pause);

// One more showing: `showRateCounter` is created at 0 when absent (or not a number), then
// raised by one (see raiseCount: a tampered counter cannot overflow).
void countRateShowing(nlohmann::json& record);

// The link for the build: the target store first ("google", "apple", "amazon"), then the
// build's `tienda` ("xiaomi"), else the maker's web site.
const std::string& chooseRatingLink(const RatingLinks& links, const std::string& targetStore,
                                    const std::string& tienda);

}  // namespace tobbelkin
