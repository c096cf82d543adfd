// The parental gate's questions and its keypad, without the engine: which answers a child
// cannot reach by mashing, sweeping or drumming on the keys, and a sum or a product in
// words whose answer is one of them.
//
// The keypad has two rows of six keys: 1 2 3 4 5 and delete, 6 7 8 9 0 and OK. An answer
// has two different digits that are not neighbours on it (not side by side, above or
// below, nor corner to corner), so one key mashed, a run along a row or a column, or two
// neighbouring keys drummed in turn never gives one; its first digit is spread evenly
// over 1 to 9, so no key is a better first guess than another.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace tobbelkin {

inline constexpr int kGateColumns = 6, kGateRows = 2;
inline constexpr int kGateDeleteKey = 10, kGateOkKey = 11;  // keys 0 to 9 are the digits
inline constexpr int kGateAnswerDigits = 2;

struct GateKeySlot {
  int column = 0, row = 0;
};
// Where a key (a digit, kGateDeleteKey or kGateOkKey) lies on the keypad.
GateKeySlot gateKeySlot(int key);
bool gateKeysNeighbour(int keyA, int keyB);

// True for a two-digit number the gate may ask for.
bool isGateAnswer(int n);

struct GateQuestion {
  int a = 0, b = 0;
  bool product = false;
  int answer() const { return product ? a * b : a + b; }
  bool operator==(const GateQuestion&) const = default;
};

// Every way of asking for `answer` as a sum or a product of numbers that have a word of
// their own (1 to 9 and the tens), either order.
std::vector<GateQuestion> gateQuestionsFor(int answer);
// An answer (its first digit evenly from 1 to 9, then one of the digits it may go with),
// asked in one of its ways.
GateQuestion drawGateQuestion(engine::Random& random);

// The question in words through `lookup` (the interface language's table): "GATE_PLUS" or
// "GATE_TIMES" with {a} and {b} replaced by "GATE_<n>".
std::string gateQuestionText(const std::function<std::string(const std::string&)>& lookup,
                             const GateQuestion& question);

}  // namespace tobbelkin
