// Where a MIDI keyboard's key lands on the piano's two octaves shown. A key the sound
// banks hold (C2..B4) but the keyboard does not show moves the octave button when free
// play has one; any other key plays the key of its name in the nearest octave shown.
#pragma once

namespace tobbelkin::piano {

struct MidiKeyTarget {
  int numero;      // the key on screen, 1..24
  bool modoAgudo;  // the octave the keyboard must show for it
};

MidiKeyTarget midiKeyTarget(int midiKey, bool modoAgudo, bool octaveCanMove);

}  // namespace tobbelkin::piano
