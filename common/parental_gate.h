// A parental gate: a small panel that asks a grown-up a sum or a product of two small
// numbers, written out in words in the interface language ("seven plus five"), answered
// on a keypad of ten digits before the app opens a link out of itself. Every answer has
// two digits and there is one try, so a child tapping at random passes one time in a
// hundred at most; a new question comes with every opening. Holding, sliding or resting
// a palm does nothing: only taps on the keys count.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Random;
}

namespace tobbelkin {

class Context;

struct GateQuestion {
  int a = 0, b = 0;
  bool product = false;
  int answer() const { return product ? a * b : a + b; }
};

// Two numbers from 2 to 9 whose sum or product (one or the other with equal chance) has
// two digits.
GateQuestion drawGateQuestion(engine::Random& random);
// The question in the interface language, its numbers in words.
std::string gateQuestionText(const Context& ctx, const GateQuestion& question);

// How long a wrong answer stays shown before the gate closes.
inline constexpr int kGateWrongAnswerMs = 600;

// Opens the gate in interfaz_group, above everything. `onPassed` runs once, when the right
// answer is typed; the gate then closes. A wrong answer closes it without passing, as
// does its close icon. While the gate is open it holds game.pause, and releases it 200 ms
// after it closes.
void openParentalGate(Context& ctx, std::function<void()> onPassed);

// Whether a gate is open in this context, and the question it asks (nullptr when closed).
bool parentalGateOpen(Context& ctx);
const GateQuestion* parentalGateQuestion(Context& ctx);

}  // namespace tobbelkin
