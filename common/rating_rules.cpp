#include "common/rating_rules.h"

#include "common/save_record.h"

namespace tobbelkin {

const RatingLinks& buildRatingLinks() {
  static const RatingLinks links{TOBBELKIN_RATE_URL_GOOGLE, TOBBELKIN_RATE_URL_APPLE,
                                 TOBBELKIN_RATE_URL_AMAZON, TOBBELKIN_RATE_URL_XIAOMI,
                                 TOBBELKIN_RATE_URL_WEB};
  return links;
}

bool mayShowRating(const nlohmann::json& record, bool pause) {
  if (!record.is_object()) return false;
  // Only a true answer ends the prompt; a damaged value (a number, a text, null) is no
  // answer and must not stop the menu.
  if (const auto rated = record.find("rated"); rated != record.end() && *rated == true) {
    return false;
  }
  // A grown-up may turn the prompt off in the parent area.
  if (const auto ask = record.find("askRating"); ask != record.end() && *ask == false) return false;
  if (pause) return false;
  const auto starts = record.find("starts");
  return starts != record.end() && starts->is_number() && starts->get<double>() >= kRateFromLaunch;
}

void countRateShowing(nlohmann::json& record) {
  raiseCount(record["showRateCounter"]);
}

const std::string& chooseRatingLink(const RatingLinks& links, const std::string& targetStore,
                                    const std::string& tienda) {
  if (targetStore == "google") return links.google;
  if (targetStore == "apple") return links.apple;
  if (targetStore == "amazon") return links.amazon;
  if (tienda == "xiaomi") return links.xiaomi;
  return links.web;
}

}  // namespace tobbelkin
