/*
 * Picks a number whose two digits lie apart on the keypad and phrases it as a sum or a product.
 * drawGateQuestion filters the candidates through isGateAnswer, lists the ways with
 * gateQuestionsFor and picks one; gateQuestionText then puts it into words. Nothing is kept
 * between calls.
 */
#include "common/gate_question.h"

#include <cstdlib>

#include "engine/core/random.h"

namespace tobbelkin {

namespace {

// The numbers the tables have a word for: 1 to 9 and the tens 10 to 90.
bool hasWord(int n) {
  return (n >= 1 && n <= 9) || (n >= 10 && n <= 90 && n % 10 == 0);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

GateKeySlot gateKeySlot(int key) {
  if (key == kGateDeleteKey) return {5, 0};
  if (key == kGateOkKey) return {5, 1};
  if (key == 0) return {4, 1};
  return {(key - 1) % 5, (key - 1) / 5};
}

// With just two rows the row test always holds, so the columns decide: 1 (column 0) and 7 (column
// 1) are neighbours, 1 and 8 (column 2) are not.
bool gateKeysNeighbour(int keyA, int keyB) {
  const GateKeySlot a = gateKeySlot(keyA), b = gateKeySlot(keyB);
  return std::abs(a.column - b.column) <= 1 && std::abs(a.row - b.row) <= 1;
}

bool isGateAnswer(int n) {
  if (n < 10 || n > 99) return false;
  const int tens = n / 10, units = n % 10;
  return tens != units && !gateKeysNeighbour(tens, units);
}

// For 18 this gives 8+10, 9+9, 10+8, then 2x9, 3x6, 6x3 and 9x2.
std::vector<GateQuestion> gateQuestionsFor(int answer) {
  std::vector<GateQuestion> ways;
  for (int a = 1; a < answer; ++a) {
    const int b = answer - a;
    if (hasWord(a) && hasWord(b)) ways.push_back({a, b, false});
  }
  for (int a = 2; a <= 9; ++a)
    if (answer % a == 0 && answer / a >= 2 && answer / a <= 9) ways.push_back({a, answer / a, true});
  return ways;
}

GateQuestion drawGateQuestion(engine::Random& random) {
  const int tens = random.random(1, 9);
  std::vector<int> units;
  for (int u = 0; u <= 9; ++u)
    if (isGateAnswer(tens * 10 + u)) units.push_back(u);
  // Neither list can be empty: neighbours rule out at most six of the ten digits, and an answer
  // such as 35 splits into 30 + 5, a round one such as 20 into 10 + 10.
  const int answer = tens * 10 + units[size_t(random.random(0, int(units.size()) - 1))];
  const auto ways = gateQuestionsFor(answer);
  return ways[size_t(random.random(0, int(ways.size()) - 1))];
}

std::string gateQuestionText(const std::function<std::string(const std::string&)>& lookup,
                             const GateQuestion& question) {
  std::string text = lookup(question.product ? "GATE_TIMES" : "GATE_PLUS");
  replaceAll(text, "{a}", lookup("GATE_" + std::to_string(question.a)));
  replaceAll(text, "{b}", lookup("GATE_" + std::to_string(question.b)));
  return text;
}

}  // namespace tobbelkin
