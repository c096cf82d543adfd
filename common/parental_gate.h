// A parental gate: a panel that asks a grown-up a sum or a product written out in words in
// the interface language ("forty plus seven"), answered on a keypad of ten digits, a delete
// key and an OK key, before the app does what a child must not do by chance (open a link,
// leave the app, show the grown-ups' settings). See gate_question.h for the questions.
// The delete key clears what was typed; a digit past the two boxes makes the answer too
// long (it shows red, and OK counts it wrong) until delete clears it.
//
// Three wrong answers close it, as do its close icon, a tap beside the panel and the back
// key. Only a lifted tap types: a finger that went down and came up on the same key
// within kGateTapMs, without sliding, while no other finger touched the gate; a hold, a
// slide or a resting palm types nothing. One gate at a time, above everything: while it is
// open nothing beneath takes a touch.
#pragma once

#include <functional>
#include <string>

#include "common/gate_question.h"

namespace tobbelkin {

class Context;

enum class GateOutcome { passed, failed, cancelled };

inline constexpr int kGateTapMs = 600;         // a press held longer types nothing
inline constexpr int kGateWrongAnswerMs = 500;  // a wrong answer shows in red this long
inline constexpr int kGateTries = 3;

// Opens the gate unless one is open (then false). `onDone` runs once, when the gate has
// closed: passed (the right answer confirmed), failed (three wrong answers) or cancelled.
// The gate leaves game.pause to the dialog that opened it.
bool openParentalGate(Context& ctx, std::function<void(GateOutcome)> onDone);
// Closes an open gate as cancelled (the back key, the clean-up between scenes).
void closeParentalGate(Context& ctx);

// Whether a gate is open in this context, and the question it asks (nullptr when closed).
bool parentalGateOpen(Context& ctx);
const GateQuestion* parentalGateQuestion(Context& ctx);
// The content position of a key's centre (a digit, kGateDeleteKey or kGateOkKey), and of
// the close icon.
struct GatePoint {
  double x = 0, y = 0;
};
GatePoint parentalGateKey(const Context& ctx, int key);
GatePoint parentalGateCloseIcon(const Context& ctx);

}  // namespace tobbelkin
